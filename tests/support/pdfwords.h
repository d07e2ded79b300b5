#pragma once
// Reads a printed PDF file back through poppler's tools: its text, its words with their
// positions in points from the sheet's top left, and fields of its report.

#include <string>
#include <vector>

struct PdfWord {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

std::string pdfText(const std::string& file);
std::vector<PdfWord> pdfWords(const std::string& file);
// A field of pdfinfo's report ("Pages", "Page size"), without its label.
std::string pdfInfo(const std::string& file, const std::string& field);
int pdfPageCount(const std::string& file);
