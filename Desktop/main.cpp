#include <iostream>
#include <string>
#include <vector>

#include "Desktop/DesktopHost.h"

int main(int argc, char** argv) {
    return Desktop::DesktopHost::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
