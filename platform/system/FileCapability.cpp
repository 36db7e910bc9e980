#include "FileCapability.h"

#include <QtEndian>
#include <array>
#include <cstdint>
#include <cstring>
#include <linux/capability.h>
#include <sys/xattr.h>

namespace {

// The attribute holds a revision word, then for each 32 capabilities their permitted and
// inheritable bits, all little-endian; revision 3 adds the user namespace's root id.
std::uint32_t wordAt(std::string_view attribute, std::size_t index)
{
    std::uint32_t word = 0;
    std::memcpy(&word, attribute.data() + index * sizeof word, sizeof word);
    return qFromLittleEndian(word);
}

} // namespace

bool TFileCapability::GrantsWakeAlarm(const std::string &path)
{
    std::array<char, XATTR_CAPS_SZ_3> attribute{};
    const ssize_t size = getxattr(path.c_str(), "security.capability", attribute.data(), attribute.size());
    return size > 0 && AttributeGrantsWakeAlarm(std::string_view(attribute.data(), std::size_t(size)));
}

bool TFileCapability::AttributeGrantsWakeAlarm(std::string_view attribute)
{
    if (attribute.size() < sizeof(std::uint32_t))
        return false;
    const std::uint32_t magic = wordAt(attribute, 0);
    const std::uint32_t revision = magic & VFS_CAP_REVISION_MASK;
    const bool wellFormed = (revision == VFS_CAP_REVISION_2 && attribute.size() == XATTR_CAPS_SZ_2) ||
                            (revision == VFS_CAP_REVISION_3 && attribute.size() == XATTR_CAPS_SZ_3);
    // A program that does not raise its capabilities itself needs them effective at its start.
    if (!wellFormed || !(magic & VFS_CAP_FLAGS_EFFECTIVE))
        return false;
    // Word 1 and 2 hold capabilities 0 to 31, word 3 and 4 the ones from 32 on.
    const std::uint32_t permitted = wordAt(attribute, 1 + 2 * CAP_TO_INDEX(CAP_WAKE_ALARM));
    return permitted & CAP_TO_MASK(CAP_WAKE_ALARM);
}
