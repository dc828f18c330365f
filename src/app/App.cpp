#include "app/App.h"

namespace tob {

int RunApp(int, char**) {
    return 0;
}

}  // namespace tob
