#include "window/led_channel_layout.h"

void TLedChannelLayout::BuildLedChannelGroup(TControl*) {}
