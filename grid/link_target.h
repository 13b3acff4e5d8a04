#pragma once
// What a link cell points at, made from the field's stored value "p1||p2||p3": a link's address
// (p2), an FTP link's "FTP://user:password@server", a QQ link's chat address of the number p2.

#include <cstdint>

#include "base/text_value.h"

namespace grid {

// The host of the instant-messenger's web chat service, unless the settings name another.
inline constexpr char kDefaultChatHost[] = "wpa.qq.com";

// "http://" + host + "/msgrd?v=3&uin=" + number + "&site=qq&menu=yes".
base::TextValue chatAddress(const base::TextValue& host, const base::TextValue& number);

// Whether an FTP target shows its password or "****" in its place (for texts that others may see
// over the user's shoulder, such as tips); an empty password stays empty.
enum class Password { Shown, Masked };

struct LinkTargetOptions {
  base::TextValue chatHost = kDefaultChatHost;
  Password password = Password::Shown;
};

// The target of a stored value of a link kind (22, 23, 24); the empty text for other kinds.
base::TextValue linkTarget(std::int32_t fieldKind, const base::TextValue& storedValue,
                           const LinkTargetOptions& options = {});

}  // namespace grid
