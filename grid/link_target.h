#pragma once
// What a link cell points at, made from the field's stored value "p1||p2||p3": a link's address
// (p2), an FTP link's "FTP://user:password@server", a QQ link's chat address of the number p2.

#include <cstdint>

#include "base/text_value.h"

namespace grid {

// The host of the instant-messenger's web chat service.
inline constexpr char kChatHost[] = "wpa.qq.com";

// "http://" + host + "/msgrd?v=3&uin=" + number + "&site=qq&menu=yes".
base::TextValue chatAddress(const base::TextValue& number);

// The target of a stored value of a link kind (22, 23, 24); the empty text for other kinds.
base::TextValue linkTarget(std::int32_t fieldKind, const base::TextValue& storedValue);

}  // namespace grid
