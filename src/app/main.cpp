#include <exception>
#include <iostream>

#include "app/App.h"

int main(int argc, char** argv) {
    try {
        return tob::RunApp(argc, argv);
    } catch (const std::exception& e) {
        // Never a crash: say what went wrong and give a status of its own.
        std::cerr << "tobberly: stopped on an unexpected error: " << e.what() << "\n";
        return 3;
    }
}
