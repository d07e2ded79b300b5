#pragma once
// Every family of controls, for the windows that use many of them.

#include "toolkit/buttons.h"
#include "toolkit/containers.h"
#include "toolkit/control.h"
#include "toolkit/image.h"
#include "toolkit/lists.h"
#include "toolkit/text.h"
