// corvac: assembles one Corvel source file into its .hex, .lst and .bin files.
#include "driver.h"

int main(int argc, char** argv) {
  return corvac::CorvacMain(argc, argv);
}
