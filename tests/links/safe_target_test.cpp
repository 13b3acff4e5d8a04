// What a stored address may become before it reaches the shell: web addresses kept or given
// "http://", everything that could reach a local file or program refused, FTP pieces encoded so
// that no character of theirs leaves the one argument they travel in.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "links/safe_target.h"

namespace links {
namespace {

TEST(WebAddressToOpenTest, WebAddressesAreKeptOrGivenHttp) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://example.com/a?b=1#c", "http://example.com/a?b=1#c"},
      {"HTTPS://Example.com/", "HTTPS://Example.com/"},
      {"www.example.com", "http://www.example.com"},
      {"  www.example.com/\r\n", "http://www.example.com/"},  // blanks around are dropped
      {"localhost:8080/status", "http://localhost:8080/status"},  // a port is no scheme
      {"example.com:443", "http://example.com:443"},
      {"192.168.0.1", "http://192.168.0.1"},
      {"[::1]:80/", "http://[::1]:80/"},
      // Every character that is not ASCII as the escapes of its UTF-8 bytes.
      {"例子.中国/页面", "http://%E4%BE%8B%E5%AD%90.%E4%B8%AD%E5%9B%BD/%E9%A1%B5%E9%9D%A2"},
      {"example.com/\x81\x36\xC4\x38moc", "http://example.com/%E2%80%AEmoc"},  // U+202E, in the four-byte form
      // Characters that would end the address's argument or are not allowed in it are encoded.
      {"example.com/a b\"c<d>|e^f`g{h}", "http://example.com/a%20b%22c%3Cd%3E%7Ce%5Ef%60g%7Bh%7D"},
      {"example.com/50%25", "http://example.com/50%25"},
  };
  for (const auto& [stored, opened] : cases) {
    const std::optional<base::TextValue> web = webAddressToOpen(stored);
    ASSERT_TRUE(web.has_value()) << stored;
    EXPECT_EQ(*web, opened) << stored;
  }
}

TEST(WebAddressToOpenTest, LocalPathsProgramsAndOtherSchemesAreRefused) {
  for (const char* stored : {"", "   ", "C:\\Windows\\system32\\calc.exe", "c:/windows/system32/calc.exe", "C:",
                             "file:///etc/passwd", "FILE:c:/x", "\\\\host\\share", "//host/share", "javascript:alert(1)",
                             "mailto:a@b.c", "ftp://example.com/", "ms-settings:", "shell:startup", "http://",
                             "http:///etc/passwd", "http://\\\\host\\share", "https://example.com\\..\\x",
                             "http://example.com/\x01", "http://a.com/\tb", "example.com:80x"}) {
    EXPECT_EQ(webAddressToOpen(stored), std::nullopt) << stored;
  }
}

TEST(WebAddressToOpenTest, TheSecondByteOfAChineseCharacterIsNoBackslash) {
  // "擻" is 94 5C in GBK: its second byte reads as "\" but is part of the character.
  const base::TextValue address = "example.com/擻";
  EXPECT_EQ(webAddressToOpen(address), "http://example.com/%E6%93%BB");
}

TEST(FtpAddressToOpenTest, PiecesCannotLeaveTheirPlace) {
  EXPECT_EQ(ftpAddressToOpen("user", "pw", "ftp.example.com"), "FTP://user:pw@ftp.example.com");
  EXPECT_EQ(ftpAddressToOpen("", "", "ftp.example.com/pub"), "FTP://:@ftp.example.com/pub");
  // A "/", ":" or "@" in user or password would change the server; a quote would end the argument.
  EXPECT_EQ(ftpAddressToOpen("a/b@c", "p:w\"d e", "host"), "FTP://a%2Fb%40c:p%3Aw%22d%20e@host");
  EXPECT_EQ(ftpAddressToOpen("u", "p", "x\" /select,\"C:\\"), "FTP://u:p@x%22%20/select,%22C:%5C");
  // A program name is an FTP path like any other: it goes to the file manager, never started.
  EXPECT_EQ(ftpAddressToOpen("u", "p", "a/b.exe"), "FTP://u:p@a/b.exe");
  EXPECT_EQ(ftpAddressToOpen("用户", "密码", "服务器"),
            "FTP://%E7%94%A8%E6%88%B7:%E5%AF%86%E7%A0%81@%E6%9C%8D%E5%8A%A1%E5%99%A8");
  EXPECT_EQ(ftpAddressToOpen("u", "p", ""), std::nullopt);
}

// Whether every character is an ASCII letter or digit, one of `allowed`, or an escape "%XX".
bool onlyStandingOrEscaped(std::string_view text, std::string_view allowed) {
  const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
      i += 2;
    } else if (!std::isalnum(static_cast<unsigned char>(c)) && allowed.find(c) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

TEST(SafeTargetTest, ABytePairThatIsNoCharacterCarriesNoAsciiCharacterAlong) {
  // Where a lead byte and an ASCII byte make no GBK character, the shell reads U+FFFD and the ASCII
  // character on its own: a space, quote or "@" must not pass as half of a character.
  constexpr std::string_view kAddress = "-._~/:@!$&'()*+,;=%?#[]";
  std::vector<std::string> escaped;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int ascii = 0x20; ascii <= 0x7E; ++ascii) {
      const base::TextValue pair{static_cast<char>(lead), static_cast<char>(ascii)};
      const std::optional<base::TextValue> web = webAddressToOpen("example.com/" + pair + "x");
      const bool webSafe = !web || (web->starts_with("http://example.com/") && onlyStandingOrEscaped(*web, kAddress));
      const std::optional<base::TextValue> ftp = ftpAddressToOpen(pair, pair, "host/" + pair);
      const std::string_view pieces = std::string_view(*ftp).substr(6, ftp->find("@host/") - 6);
      const std::size_t colon = pieces.find(':');
      const bool ftpSafe = ftp->starts_with("FTP://") && colon != std::string_view::npos &&
                           onlyStandingOrEscaped(pieces.substr(0, colon), "-._~") &&
                           onlyStandingOrEscaped(pieces.substr(colon + 1), "-._~") &&
                           onlyStandingOrEscaped(ftp->substr(6 + pieces.size()), kAddress);
      if (!webSafe || !ftpSafe) escaped.push_back(std::to_string(lead) + "," + std::to_string(ascii));
    }
  }
  EXPECT_TRUE(escaped.empty()) << escaped.size() << " pairs, the first " << escaped.front();
}

TEST(IsHostNameTest, PlainHostsWithAnOptionalPort) {
  for (const char* host : {"wpa.qq.com", "localhost", "chat-1.example.org:8080", "127.0.0.1"}) {
    EXPECT_TRUE(isHostName(host)) << host;
  }
  for (const char* host : {"", ":80", "-a.com", "a.com:", "a.com:123456", "a.com/x", "a b", "a.com:8o", "user@a.com",
                           "中文.com"}) {
    EXPECT_FALSE(isHostName(host)) << host;
  }
}

}  // namespace
}  // namespace links
