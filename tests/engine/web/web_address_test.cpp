#include "engine/web/web_address.h"

#include <gtest/gtest.h>

namespace torvu {
namespace {

TEST(WebAddressOrigin, TakesASchemeAHostAndAPortAndNothingMore) {
  struct Case {
    std::string address;
    const char* origin;  // null: refused
    const char* reasonPart;
  };
  const Case cases[] = {
      {"https://translate.example.com", "https://translate.example.com", ""},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080", ""},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080", ""},
      {"HTTPS://Translate.Example.com", "https://Translate.Example.com", ""},
      {"http://[::1]:9000", "http://[::1]:9000", ""},
      {"", nullptr, "empty"},
      {"127.0.0.1", nullptr, "cannot be read"},
      {"ftp://127.0.0.1", nullptr, "not http:// or https://"},
      {"file:///etc/passwd", nullptr, "not http"},
      {"http://127.0.0.1/evil?x=", nullptr, "goes on after its host"},
      {"http://127.0.0.1/#top", nullptr, "goes on after its host"},
      {"http://127.0.0.1?q", nullptr, "goes on after its host"},
      {"http://user:secret@127.0.0.1", nullptr, "names a user"},
      {"http://a b", nullptr, "a space or a control character"},
      {"http://a\nb", nullptr, "a space or a control character"},
      {"http://127.0.0.1:99999", nullptr, "cannot be read"},
      {"http://", nullptr, "cannot be read"},
      {"http://" + std::string(50000, 'a'), nullptr, "50007 characters long; at most 512"},
      {"http://" + std::string(50000, '['), nullptr, "characters long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address.substr(0, 60));
    std::string why;
    const std::optional<std::string> origin = WebAddress::Origin(c.address, &why);
    if (c.origin) {
      EXPECT_EQ(origin, std::optional<std::string>(c.origin)) << why;
    } else {
      EXPECT_EQ(origin, std::nullopt);
      EXPECT_NE(why.find(c.reasonPart), std::string::npos) << why;
    }
  }
}

}  // namespace
}  // namespace torvu
