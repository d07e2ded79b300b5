#include "core/quotecalc.h"

#include "core/numtext.h"

namespace quotecalc {

namespace {

// Square inches to square feet, kept in extended precision and always multiplied.
constexpr long double kPerSquareFoot = 1.0L / 144;
constexpr double kPercent = 0.01;
constexpr float kTwo = 2.0f;

// Rounds to single precision; IEEE conversion turns a value beyond the single range into
// an infinity of its sign.
float single(double value)
{
    return static_cast<float>(value);
}

double num(const std::string& text)
{
    return numtext::lenient(text);
}

// x * (1/144) with x already a double product, rounded back to double.
double squareFeet(double squareInches)
{
    return static_cast<double>(static_cast<long double>(squareInches) * kPerSquareFoot);
}

}  // namespace

float glass(const QuoteInput& in, ShowerPricing& pricing)
{
    for (std::size_t r = 0; r < in.glassPrice.size(); ++r) {
        const double area = squareFeet(num(in.h) * num(in.w));
        float cost = single(num(in.glassPrice[r]) * area);
        if (in.showertype == 3) {
            const double returnArea = squareFeet(num(in.h) * num(in.r));
            cost = single(num(in.glassPrice[r]) * returnArea + cost);
        } else if (in.showertype == 4) {
            const double aboveKneewall = num(in.h) - num(in.k);
            const double returnArea = squareFeet(num(in.r) * aboveKneewall);
            cost = single(num(in.glassPrice[r]) * returnArea + cost);
        }
        pricing.glass[r] = numtext::general(cost);
    }
    return single(num(pricing.glass[0]));
}

float hardware(const QuoteInput& in, ShowerPricing& pricing)
{
    float sum = 0;
    const float hinges = single(num(in.hardwarePrice[0]) * kTwo);
    pricing.hardware[0] = numtext::general(hinges);
    sum = single(double(sum) + hinges);

    const float handle = single(num(in.hardwarePrice[2]));
    pricing.hardware[2] = numtext::general(handle);
    sum = single(double(sum) + handle);

    const float sweeps = single(num(in.hardwarePrice[3]));
    pricing.hardware[3] = numtext::general(sweeps);
    sum = single(double(sum) + sweeps);

    float channel = 0;
    if (in.showertype == 1 || in.showertype == 2)
        channel = single(num(in.hardwarePrice[1]));
    else if (in.showertype == 3 || in.showertype == 4)
        channel = single(num(in.hardwarePrice[1]) * kTwo);
    sum = single(double(sum) + channel);
    pricing.hardware[1] = numtext::general(channel);
    return sum;
}

float fabrication(const QuoteInput& in, ShowerPricing& pricing)
{
    float sum = 0;
    const float holes = single(num(in.fabricationPrice[0]) * kTwo);
    pricing.fabrication[0] = numtext::general(holes);
    sum = single(double(sum) + holes);

    const float notches = single(num(in.fabricationPrice[1]) * kTwo);
    pricing.fabrication[1] = numtext::general(notches);
    sum = single(double(sum) + notches);

    const float rate = single(num(in.fabricationPrice[2]));
    float polish = single((num(in.w) + num(in.h)) * kTwo * rate);
    if (in.showertype == 3)
        polish = single((num(in.r) + num(in.h)) * rate + polish);
    else if (in.showertype == 4)
        // The kneewall configuration polishes the kneewall's height, not the return.
        polish = single((num(in.k) + num(in.h)) * rate + polish);
    sum = single(double(sum) + polish);
    pricing.fabrication[2] = numtext::general(polish);

    if (in.showertype == 2 || in.showertype == 4) {
        pricing.fabrication[3] = in.fabricationPrice[3];
        sum = single(num(pricing.fabrication[3]) + sum);
    } else {
        pricing.fabrication[3].clear();
    }
    return sum;
}

float other(const QuoteInput& in, const QuoteTotals& subtotals, ShowerPricing& pricing)
{
    const double materials = double(subtotals.glasstotal) + double(subtotals.hardwaretotal)
                             + double(subtotals.fabricationtotal);
    const double labour = num(in.otherPrice[0]) * materials * kPercent;
    pricing.other[0] = numtext::general(labour);
    pricing.other[1] = numtext::general(num(in.otherPrice[1]));
    return single(num(pricing.other[1]) + (num(pricing.other[0]) + materials));
}

QuoteTotals compute(const QuoteInput& in, ShowerPricing& pricing)
{
    QuoteTotals totals;
    totals.glasstotal = glass(in, pricing);
    totals.hardwaretotal = hardware(in, pricing);
    totals.fabricationtotal = fabrication(in, pricing);
    totals.quotetotal = other(in, totals, pricing);
    return totals;
}

}  // namespace quotecalc
