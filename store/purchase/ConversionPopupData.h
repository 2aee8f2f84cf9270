/*
 * Carries one conversion pack, copied in on construction and read-only afterwards, to the popup
 * that offers it.
 */
#pragma once
#include "foundation/game/Conversion.h"

namespace carrom {

class ConversionPopupData {
public:
    explicit ConversionPopupData(carrom::Conversion conversion) : _conversion(conversion) {}
    const carrom::Conversion& Conversion() const { return _conversion; }

private:
    carrom::Conversion _conversion;
};

}  // namespace carrom
