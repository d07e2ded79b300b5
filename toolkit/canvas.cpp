#include "toolkit/canvas.h"

TCanvas::~TCanvas() = default;
