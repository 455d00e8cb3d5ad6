#include "engine/core/Log.h"

int main(int argc, char** argv) {
    engine::log::Init();
    engine::log::Info("Hex Derby");
    return 0;
}
