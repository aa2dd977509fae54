/*
 * Checks that an embedded file keeps bytes past a zero byte and that unknown names give empty
 * bytes.
 */
#include <gtest/gtest.h>

#include "services/assets.h"

TEST(Assets, EmbeddedFilesAreFoundByName) {
  const Bytes& b = AssetBytes("test/hello.txt");
  ASSERT_EQ(b.size(), 11u);
  EXPECT_EQ(BytesToText(b), "hello");
  EXPECT_EQ(b[10], 'd');
  EXPECT_TRUE(AssetBytes("no/such").empty());
  EXPECT_TRUE(HasAsset("test/hello.txt"));
}
