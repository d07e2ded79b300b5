#include "core/canvas.h"

TCanvas::~TCanvas() = default;
