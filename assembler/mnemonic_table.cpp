/*
 * Binds each mnemonic to the encoder that Dispatch calls for it. Dispatch compares whole words and
 * the texts are distinct, so the order of rows does not change which one matches.
 */
#include "mnemonic_table.h"

namespace corvac {

// Keep kMnemonicCount equal to the number of rows: with fewer rows the rest would hold null texts,
// which strcmp must not receive.
const Mnemonic MnemonicTable[kMnemonicCount] = {
    {".segment", EncodeSegment},
    {"ds", EncodeDs},
    {"dw", EncodeDw},
    {"ramp", EncodeRamp},
    {"wait", EncodeWait},
    {"set_pwm", EncodeSetPwm},
    {"rst", EncodeRst},
    {"end", EncodeEnd},
    {"branch", EncodeBranch},
    {"jne", EncodeJne},
    {"je", EncodeJe},
    {"jl", EncodeJl},
    {"jge", EncodeJge},
    {"trigger", EncodeTrigger},
    {"ld", EncodeLd},
    {"add", EncodeAdd},
    {"sub", EncodeSub},
    {"mux_ld_start", EncodeMuxLdStart},
    {"mux_ld_end", EncodeMuxLdEnd},
    {"mux_sel", EncodeMuxSel},
    {"mux_clr", EncodeMuxClr},
    {"mux_ld_next", EncodeMuxLdNext},
    {"mux_ld_prev", EncodeMuxLdPrev},
    {"mux_ld_addr", EncodeMuxLdAddr},
    {"int", EncodeInt},
    {"mux_map_start", EncodeMuxMapStart},
    {"mux_map_next", EncodeMuxMapNext},
    {"mux_map_prev", EncodeMuxMapPrev},
    {"mux_map_addr", EncodeMuxMapAddr},
};

}  // namespace corvac
