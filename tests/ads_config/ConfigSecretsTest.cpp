// The logged copy of a fetched configuration document.
#include <gtest/gtest.h>

#include "ads/config/ConfigSecrets.h"

using TessaroStudio::MaskConfigSecrets;

// Masks the values of the secret keys in a document's text and compares the whole result, so
// spacing, order and every other value must survive unchanged. The cases cover values of any JSON
// type, escaped key names, secret names used as plain values, and broken documents.
TEST(ConfigSecrets, MasksTheSecretValuesAndKeepsTheRestByteForByte) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"ids":{"Applovin":{"sdk_key":"abc"}}})", R"({"ids":{"Applovin":{"sdk_key":"***"}}})"},
      {"{\n  \"sdk_key\" :\t \"a\\\"b,c}\",\n  \"x\": 1\n}", "{\n  \"sdk_key\" :\t \"***\",\n  \"x\": 1\n}"},
      {R"({"sdk_key":12345,"app_signature":null})", R"({"sdk_key":"***","app_signature":"***"})"},
      {R"({"sdk_key":{"nested":"x"},"b":[1]})", R"({"sdk_key":"***","b":[1]})"},
      {R"({"sdk_\u006bey":"escaped name"})", R"({"sdk_\u006bey":"***"})"},
      {R"({"app_id":"sdk_key","list":["sdk_key","app_signature"]})",
       R"({"app_id":"sdk_key","list":["sdk_key","app_signature"]})"},
      {R"({"SDK_KEY":"other case is another key"})", R"({"SDK_KEY":"other case is another key"})"},
      {R"({"sdk_key":"unterminated)", R"({"sdk_key":"***")"},
      {R"({"sdk_key":)", R"({"sdk_key":)"},
      {"not json at all", "not json at all"},
      {"", ""},
  };
  // In the unterminated case the mask runs to the end of the text and closes its own quote; where
  // no value follows the colon, nothing is added.
  for (const auto& [in, out] : cases) EXPECT_EQ(MaskConfigSecrets(in), out) << in;
}
