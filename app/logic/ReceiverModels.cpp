#include "ReceiverModels.h"

// Each seven-character name fills its char[8] together with the terminating zero; ListCalibration
// walks the entries in this order.
const std::array<char[8], kReceiverModelCount> ReceiverModels = {{
    "QV-K100", "QV-K110", "QV-K200", "QV-K210", "QV-K300", "QV-K310", "QV-K400", "QV-K410",
    "QV-K500", "QV-K510", "QV-K600", "QV-K610", "QV-K700", "QV-K710", "QV-K720", "QV-K727",
    "QV-K730", "QV-K800", "QV-K810", "QV-K900", "QV-K910", "QV-R100", "QV-R200", "QV-R300",
}};
