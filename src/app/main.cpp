#include "app/App.h"

int main(int argc, char** argv) {
    return tob::RunApp(argc, argv);
}
