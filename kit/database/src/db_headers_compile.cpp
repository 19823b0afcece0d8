// Every public header compiles on its own and together.
#include "db.h"
