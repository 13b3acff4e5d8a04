// What a stored address may become before it reaches the shell: web addresses kept or given
// "http://", everything that could reach a local file or program refused, FTP pieces encoded so
// that no character of theirs leaves the one argument they travel in.

#include <gtest/gtest.h>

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
      {"例子.中国/页面", "http://例子.中国/页面"},  // non-ASCII passes whole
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
  EXPECT_EQ(webAddressToOpen(address), "http://" + address);
}

TEST(FtpAddressToOpenTest, PiecesCannotLeaveTheirPlace) {
  EXPECT_EQ(ftpAddressToOpen("user", "pw", "ftp.example.com"), "FTP://user:pw@ftp.example.com");
  EXPECT_EQ(ftpAddressToOpen("", "", "ftp.example.com/pub"), "FTP://:@ftp.example.com/pub");
  // A "/", ":" or "@" in user or password would change the server; a quote would end the argument.
  EXPECT_EQ(ftpAddressToOpen("a/b@c", "p:w\"d e", "host"), "FTP://a%2Fb%40c:p%3Aw%22d%20e@host");
  EXPECT_EQ(ftpAddressToOpen("u", "p", "x\" /select,\"C:\\"), "FTP://u:p@x%22%20/select,%22C:%5C");
  // A program name is an FTP path like any other: it goes to the file manager, never started.
  EXPECT_EQ(ftpAddressToOpen("u", "p", "a/b.exe"), "FTP://u:p@a/b.exe");
  EXPECT_EQ(ftpAddressToOpen("用户", "密码", "服务器"), "FTP://用户:密码@服务器");
  EXPECT_EQ(ftpAddressToOpen("u", "p", ""), std::nullopt);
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
