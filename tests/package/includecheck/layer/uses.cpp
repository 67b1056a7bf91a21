// A source of the folder may include its private header.
#include "layer/hidden_p.h"
