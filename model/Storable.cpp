#include "model/Storable.h"

namespace vorn {

Storable::~Storable() = default;

}  // namespace vorn
