/*
 * Lowers the three capabilities that override file permissions by calling capget and capset
 * directly. Only the effective sets change. The destructor restores the saved effective sets only
 * when the constructor managed to lower them.
 */
#include "tests/support/PermissionsBind.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vorntest {

namespace {

// The capabilities that override file permissions.
constexpr int kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

bool GetCaps(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool SetCaps(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

TPermissionsBind::TPermissionsBind() {
    __user_cap_data_struct data[2] = {};
    // When capabilities cannot be read, permissions are taken to bind exactly when the effective
    // user is not root.
    if (!GetCaps(data)) {
        binding_ = ::geteuid() != 0;
        return;
    }
    saved_[0] = data[0].effective;
    saved_[1] = data[1].effective;
    // Capability numbers below 32 live in word 0 and the rest in word 1, at bit cap % 32.
    for (int cap : kOverrides) data[cap / 32].effective &= ~(1u << (cap % 32));
    lowered_ = SetCaps(data);
    if (lowered_) {
        binding_ = true;
        return;
    }
    // Nothing to lower when none of them was held.
    bool held = false;
    for (int cap : kOverrides) held = held || (saved_[cap / 32] & (1u << (cap % 32)));
    // When capset fails, permissions still bind if none of the three was held in the first place.
    binding_ = !held;
}

TPermissionsBind::~TPermissionsBind() {
    if (!lowered_) return;
    __user_cap_data_struct data[2] = {};
    // The permitted and inheritable sets are read fresh, so only the effective sets are put back.
    if (!GetCaps(data)) return;
    data[0].effective = saved_[0];
    data[1].effective = saved_[1];
    SetCaps(data);
}

}  // namespace vorntest
