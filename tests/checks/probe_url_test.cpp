// How a typed address becomes the request a probe sends.

#include "checks/probe_url.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using checks::normaliseProbeUrl;
using checks::parseProbeTarget;
using checks::ProbeTarget;

TEST(NormaliseProbeUrlTest, SchemeInFrontUnlessThereIsOne) {
  EXPECT_EQ(normaliseProbeUrl(""), "");
  EXPECT_EQ(normaliseProbeUrl("example.com/a"), "http://example.com/a");
  EXPECT_EQ(normaliseProbeUrl("http://example.com"), "http://example.com");
  EXPECT_EQ(normaliseProbeUrl("HTTPS://example.com"), "HTTPS://example.com");
  EXPECT_EQ(normaliseProbeUrl("hTtP://example.com"), "hTtP://example.com");
  EXPECT_EQ(normaliseProbeUrl("httpbin.org"), "http://httpbin.org");
  EXPECT_EQ(normaliseProbeUrl("https:/x"), "http://https:/x");
  EXPECT_EQ(normaliseProbeUrl("网站.cn"), "http://网站.cn");
}

TEST(NormaliseProbeUrlTest, CutBeforeTheFirstHash) {
  EXPECT_EQ(normaliseProbeUrl("example.com/a?b=1#top#more"), "http://example.com/a?b=1");
  EXPECT_EQ(normaliseProbeUrl("#top"), "http://");
  EXPECT_EQ(normaliseProbeUrl("http://x/#"), "http://x/");
}

TEST(ParseProbeTargetTest, TakesTheUrlApart) {
  EXPECT_EQ(parseProbeTarget("http://example.com"), (ProbeTarget{false, "example.com", 80, "/"}));
  EXPECT_EQ(parseProbeTarget("HTTPS://example.com/a/b?c=d"), (ProbeTarget{true, "example.com", 443, "/a/b?c=d"}));
  EXPECT_EQ(parseProbeTarget("http://127.0.0.1:8080?q"), (ProbeTarget{false, "127.0.0.1", 8080, "/?q"}));
  EXPECT_EQ(parseProbeTarget("https://example.com:/x"), (ProbeTarget{true, "example.com", 443, "/x"}));
  EXPECT_EQ(parseProbeTarget("http://user:secret@host:81/x@y"), (ProbeTarget{false, "host", 81, "/x@y"}));
  EXPECT_EQ(parseProbeTarget("http://[::1]:8080/"), (ProbeTarget{false, "[::1]", 8080, "/"}));
  EXPECT_EQ(checks::targetUrl(*parseProbeTarget("HTTP://h/p")), "http://h:80/p");
}

TEST(ParseProbeTargetTest, PathsGoOutAsEncodedUtf8) {
  EXPECT_EQ(parseProbeTarget("http://h/表格 1?\"x\"<y>%41")->path, "/%E8%A1%A8%E6%A0%BC%201?%22x%22%3Cy%3E%41");
  EXPECT_EQ(parseProbeTarget("http://h/a\tb\x7f")->path, "/a%09b%7F");
}

TEST(ParseProbeTargetTest, NothingToRequestForUnusableAddresses) {
  for (const char* url : {"", "ftp://example.com", "http://", "http:///path", "http://:80/", "http://host:0/",
                          "http://host:65536/", "http://host:8a/", "http://ho st/", "http://网站.cn/",
                          "http://[::1/", "http://[::1]x/", "http://[host]/", "http://a:1:2/"}) {
    EXPECT_EQ(parseProbeTarget(url), std::nullopt) << url;
  }
  EXPECT_NE(parseProbeTarget("http://host:65535/"), std::nullopt);
}

}  // namespace
