#include "app/VintaReg.h"

namespace vinta {

TVintaReg* VintaSettings = nullptr;

TVintaReg::TVintaReg()
{
    Version.Read("");
}

} // namespace vinta
