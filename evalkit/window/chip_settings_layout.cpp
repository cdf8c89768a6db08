#include "window/chip_settings_layout.h"

void TChipSettingsLayout::BuildChipSettings(TControl*) {}
