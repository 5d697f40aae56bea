#include "platform/runtime/Math.h"

namespace engine {

Vector3 Quaternion::EulerAngles() const {
    constexpr float toDeg = 180.0f / 3.14159265358979f;
    // Inverse of Euler(): y * x * z order.
    float sinX = 2.0f * (w * x - y * z);
    sinX = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
    float ex = std::asin(sinX);
    float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
    return {wrap(ex * toDeg), wrap(ey * toDeg), wrap(ez * toDeg)};
}

}  // namespace engine
