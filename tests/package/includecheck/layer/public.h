// A public header of a layer that needs a private one: refused.
#pragma once

#include "layer/hidden_p.h"
