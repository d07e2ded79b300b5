// The benchmark: start-up, the quote path, a printed page and resident memory, each against
// plain Qt doing the same where there is a plain-Qt counterpart. It re-runs itself as child
// processes: "--child bare" and "--child main" start and report their first paint, "--child
// work" drives the program through quotes and pages.
#include "bench/bare.h"
#include "bench/probe.h"

#include "core/page.h"
#include "toolkit/dialogs.h"
#include "toolkit/printers.h"
#include "windows/detail.h"
#include "windows/invform.h"
#include "windows/mainshower.h"

#include <QPrinter>
#include <QTest>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using bench::nowNs;
using bench::residentKiB;
using Report = std::map<std::string, double>;

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double ms(std::int64_t ns) { return double(ns) / 1e6; }
double mib(long kib) { return double(kib) / 1024; }

// A child's result: "key=value" pairs on one line of its standard output.
void report(const Report& values) {
    std::ostringstream line;
    line.imbue(std::locale::classic());
    line << std::setprecision(10);
    for (const auto& [key, value] : values) line << key << '=' << value << ' ';
    std::cout << line.str() << std::endl;
}

Report parse(const std::string& line) {
    Report values;
    std::istringstream in(line);
    in.imbue(std::locale::classic());
    std::string pair;
    while (in >> pair) {
        const auto equals = pair.find('=');
        if (equals == std::string::npos) continue;
        std::istringstream number(pair.substr(equals + 1));
        number.imbue(std::locale::classic());
        double value = 0;
        number >> value;
        values[pair.substr(0, equals)] = value;
    }
    return values;
}

// A fresh working folder for the program's files, removed again at the end.
class WorkFolder {
public:
    WorkFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dovizuri-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~WorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// ---- children ----

// The bare dialog, from process start to its first paint.
int bareChild(int argc, char** argv, std::int64_t since) {
    bench::ProbeApplication app(argc, argv);
    QWidget* dialog = bench::makeBareDialog();
    app.Watch(dialog);
    app.OnFirstPaint = [&] {
        report({{"startup_ms", ms(nowNs() - since)}, {"rss_kib", double(residentKiB())}});
        QCoreApplication::exit(0);
    };
    dialog->show();
    const int status = QApplication::exec();
    delete dialog;
    return status;
}

// The program as it starts (the steps of its main()), from process start to the first paint
// of its main window.
int mainChild(int argc, char** argv, std::int64_t since) {
    bench::ProbeApplication app(argc, argv);
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(showerform);
    application.CreateForm(detailform);
    application.CreateForm(invoiceform);
    app.Watch(showerform->Widget());
    app.OnFirstPaint = [&] {
        report({{"startup_ms", ms(nowNs() - since)}, {"rss_kib", double(residentKiB())}});
        application.Terminate();
    };
    application.Run();
    return 0;
}

// The page the document window prints for the quote on the screen.
page::PageContent quotePage() {
    page::PageContent content;
    content.title = "Estimate 1";
    content.date = LocalDateText();
    content.height = showerform->hedit->Text();
    content.width = showerform->wedit->Text();
    content.kneewall = showerform->kedit->Text();
    content.returnDepth = showerform->redit->Text();
    content.enclosure = showerform->enclosureinput();
    content.custname = invoiceform->cname->Text();
    content.jobname = "Master bath";
    content.createdby = "Dana";
    content.company = {"Clear View Glass", "12 Harbour Road", "Springfield", "555-0100", "clearview.example"};
    content.address = {"4 Elm Street", "Springfield", "", "", ""};
    content.finish = invoiceform->finishedit->Text();
    for (std::size_t i = 0; i < content.details.size(); ++i)
        content.details[i] = invoiceform->detailmemo->Line(int(i));
    for (int i = 0; i < invoiceform->optioncheck->ItemCount(); ++i)
        content.options.push_back({invoiceform->optioncheck->Items()[std::size_t(i)], invoiceform->optioncheck->Checked(i)});
    content.optioncount = invoiceform->optioncount;
    content.price = invoiceform->finishpriceedit->Text();
    content.tax = "66.00";
    content.total = invoiceform->totalprice->Caption();
    content.addTax = true;
    content.message = {"Thank you for your business.", "Prices hold for 30 days.", "", "", ""};
    content.footer = invoiceform->footer->Text();
    return content;
}

// One page through the printer object, as the document window prints it.
void printProgramPage(const page::PageContent& content) {
    TPrinter* printer = Printer();
    printer->BeginDoc();
    page::printPage(printer->Canvas(), printer->PixelsPerInchX(), printer->PixelsPerInchY(), content, nullptr);
    printer->EndDoc();
}

// The program driven as a user drives it: quotes typed and asked for with Enter, then pages
// printed into a PDF file.
int workChild(int argc, char** argv, int quotes, int pages) {
    WorkFolder folder;
    std::filesystem::current_path(folder.Path());
    bench::ProbeApplication app(argc, argv);
    TApplication application(argc, argv);
    int boxes = 0;
    application.OnMessageBox = [&](const std::string&, const std::string&) { ++boxes; };
    application.OnException = [&](const std::string& message) {
        std::cerr << "dovizuri_bench: " << message << '\n';
        ++boxes;
    };
    application.Initialize();
    application.CreateForm(showerform);
    application.CreateForm(detailform);
    application.CreateForm(invoiceform);
    QWidget* window = showerform->Widget();
    app.Watch(window);
    showerform->Show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        std::cerr << "dovizuri_bench: the main window did not become active\n";
        return 1;
    }
    Report result;
    result["rss_start_kib"] = double(residentKiB());

    // The quote path: the height typed (alternating, so every quote differs), then Enter and
    // the repaint it causes, timed from the key to the end of the last paint.
    QWindow* handle = window->windowHandle();
    showerform->hedit->SetFocus();
    QCoreApplication::processEvents();
    constexpr int batch = 100;
    std::vector<double> perQuote;
    std::int64_t batchNs = 0;
    long missed = 0;
    for (int quote = 1; quote <= quotes; ++quote) {
        QTest::keyClick(handle, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(handle, '8');
        QTest::keyClick(handle, quote % 2 ? '1' : '0');
        QCoreApplication::processEvents();
        const long paints = app.Paints();
        const std::int64_t start = nowNs();
        QTest::keyClick(handle, Qt::Key_Return);
        QCoreApplication::processEvents();
        if (app.Paints() == paints) ++missed;
        batchNs += std::max<std::int64_t>(app.LastPaintEnd() - start, 0);
        if (quote % batch == 0 || quote == quotes) {
            perQuote.push_back(ms(batchNs) / ((quote - 1) % batch + 1));
            batchNs = 0;
        }
        if (quote == std::min(batch, quotes)) result["rss_quotes_warm_kib"] = double(residentKiB());
    }
    result["quote_ms"] = median(perQuote);
    result["quotes"] = quotes;
    result["quotes_unpainted"] = double(missed);
    result["rss_quotes_kib"] = double(residentKiB());

    // The page: the document window filled for the last quote, then pages through the printer
    // object and bare pages with the same calls, interleaved.
    showerform->pbuttonClick(nullptr);
    QCoreApplication::processEvents();
    invoiceform->Close();
    const page::PageContent content = quotePage();
    const std::string programPdf = (folder.Path() / "program.pdf").string();
    const std::string barePdf = (folder.Path() / "bare.pdf").string();
    Printer()->SetOutputFileName(programPdf);
    QPrinter bare(QPrinter::HighResolution);
    bare.setOutputFormat(QPrinter::PdfFormat);
    bare.setOutputFileName(QString::fromStdString(barePdf));
    bare.setPageLayout(Printer()->Qt().pageLayout());
    bench::PageRecorder recorder(bare);
    page::printPage(recorder, bare.logicalDpiX(), bare.logicalDpiY(), content, nullptr);

    std::vector<double> programPage, barePage;
    constexpr int timedPages = 30;
    for (int i = 0; i < timedPages; ++i) {
        std::int64_t start = nowNs();
        printProgramPage(content);
        programPage.push_back(ms(nowNs() - start));
        start = nowNs();
        bench::printBarePage(bare, recorder.calls);
        barePage.push_back(ms(nowNs() - start));
    }
    result["page_ms"] = median(programPage);
    result["bare_page_ms"] = median(barePage);
    result["page_calls"] = double(recorder.calls.size());
    result["rss_pages_warm_kib"] = double(residentKiB());
    for (int i = 0; i < pages; ++i) printProgramPage(content);
    result["rss_pages_kib"] = double(residentKiB());
    result["pages"] = pages;
    result["boxes"] = boxes;
    report(result);
    Printer()->SetOutputFileName("");
    std::filesystem::current_path(folder.Path().parent_path());
    return 0;
}

// ---- the parent ----

struct Options {
    int runs = 20;
    int quotes = 10000;
    int pages = 100;
};

// Starts this program again with the arguments and returns the report on its first line.
Report runChild(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> texts{self};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    const std::int64_t since = nowNs();
    texts.push_back("--since");
    texts.push_back(std::to_string(since));
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    // The child starts in the working folder, as ./run starts the program in its own.
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    std::filesystem::current_path(here);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, std::size_t(n));
    close(out[0]);
    int status = 0;
    if (failed == 0) waitpid(pid, &status, 0);
    if (failed != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the child \"" + arguments.front() + " " + arguments.at(1) + "\" failed");
    return parse(output.substr(0, output.find('\n')));
}

std::string fixed(double value, int decimals) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

void row(const std::string& measure, const std::string& program, const std::string& bare,
         const std::string& ratio, const std::string& target) {
    std::cout << std::left << std::setw(40) << measure << std::right << std::setw(10) << program
              << std::setw(10) << bare << std::setw(9) << ratio << "   " << target << '\n';
}

int parent(const Options& options) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        std::cerr << "dovizuri_bench needs a display: set DISPLAY (an X server such as Xvfb), "
                     "or QT_QPA_PLATFORM=offscreen for a less representative run.\n";
        return 2;
    }
    WorkFolder folder;
    // One untimed start of each fills the file caches; the program writes its price list, so
    // the timed starts read it as every start after the first does.
    runChild({"--child", "bare"}, folder.Path());
    runChild({"--child", "main"}, folder.Path());
    std::vector<double> mainStart, bareStart, mainMemory, bareMemory;
    for (int run = 0; run < options.runs; ++run) {
        // Interleaved, each going first every other run.
        for (int turn = 0; turn < 2; ++turn) {
            const bool bare = (run + turn) % 2 == 0;
            // A start right after another one's exit waits on the display server still
            // cleaning up after it; a user's start finds it at rest.
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            const Report r = runChild({"--child", bare ? "bare" : "main"}, folder.Path());
            (bare ? bareStart : mainStart).push_back(r.at("startup_ms"));
            (bare ? bareMemory : mainMemory).push_back(mib(long(r.at("rss_kib"))));
        }
    }
    const Report work = runChild({"--child", "work", "--quotes", std::to_string(options.quotes), "--pages",
                                  std::to_string(options.pages)},
                                 folder.Path());

    const double startProgram = median(mainStart), startBare = median(bareStart);
    const double memProgram = median(mainMemory), memBare = median(bareMemory);
    const double pageProgram = work.at("page_ms"), pageBare = work.at("bare_page_ms");
    const double quoteGrowth = mib(long(work.at("rss_quotes_kib") - work.at("rss_quotes_warm_kib")));
    const double pageGrowth = mib(long(work.at("rss_pages_kib") - work.at("rss_pages_warm_kib")));
    const char* display = std::getenv("DISPLAY");
    std::cout << "Dovizuri benchmark: " << options.runs << " start-ups of each, interleaved; "
              << options.quotes << " quotes; " << options.pages << " pages; platform "
              << (std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "xcb") << ", display "
              << (display ? display : "-") << "\n\n";
    row("measure (medians)", "program", "bare Qt", "ratio", "target");
    row("start-up to first painted window (ms)", fixed(startProgram, 1), fixed(startBare, 1),
        fixed(startProgram / startBare, 3), "<= 1.05");
    row("resident memory after start (MiB)", fixed(memProgram, 1), fixed(memBare, 1),
        fixed(memProgram / memBare, 3), "<= 1.05");
    row("quote: Enter to repainted (ms)", fixed(work.at("quote_ms"), 3), "-", "-", "<= 0.5 ms");
    row("page printed to PDF (ms)", fixed(pageProgram, 2), fixed(pageBare, 2), fixed(pageProgram / pageBare, 3),
        "<= 1.5");
    row("memory after " + std::to_string(options.quotes) + " quotes (MiB)", fixed(mib(long(work.at("rss_quotes_kib"))), 1),
        "-", "-", "");
    row("  growth after the first 100 (MiB)", fixed(quoteGrowth, 2), "-", "-", "< 1 MiB");
    row("memory after " + std::to_string(options.pages) + " pages (MiB)", fixed(mib(long(work.at("rss_pages_kib"))), 1),
        "-", "-", "");
    row("  growth after the first 30 (MiB)", fixed(pageGrowth, 2), "-", "-", "< 1 MiB");
    if (work.at("quotes_unpainted") > 0)
        std::cout << "\nwarning: " << work.at("quotes_unpainted") << " quotes repainted nothing\n";
    if (work.at("boxes") > 0)
        std::cout << "\nwarning: the program showed " << work.at("boxes") << " message boxes or errors\n";
    return 0;
}

int number(const char* text, const char* what) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!text[0] || *end || value < 1) throw std::runtime_error(std::string("bad ") + what + ": " + text);
    return int(value);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Options options;
        std::string child;
        std::int64_t since = nowNs();
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            const bool hasValue = i + 1 < argc;
            if (arg == "--child" && hasValue)
                child = argv[++i];
            else if (arg == "--since" && hasValue)
                since = std::stoll(argv[++i]);
            else if (arg == "--runs" && hasValue)
                options.runs = number(argv[++i], "number of runs");
            else if (arg == "--quotes" && hasValue)
                options.quotes = number(argv[++i], "number of quotes");
            else if (arg == "--pages" && hasValue)
                options.pages = number(argv[++i], "number of pages");
            else if (arg == "--help") {
                std::cout << "usage: dovizuri_bench [--runs N] [--quotes N] [--pages N]\n";
                return 0;
            } else if (child.empty()) {
                std::cerr << "dovizuri_bench: unknown argument " << arg << '\n';
                return 2;
            }
        }
        if (child == "bare") return bareChild(argc, argv, since);
        if (child == "main") return mainChild(argc, argv, since);
        if (child == "work") return workChild(argc, argv, options.quotes, options.pages);
        return parent(options);
    } catch (const std::exception& e) {
        std::cerr << "dovizuri_bench: " << e.what() << '\n';
        return 1;
    }
}
