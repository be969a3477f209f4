#include <gtest/gtest.h>

#include <string>

#include "foundation/DatabaseSource.h"

namespace {

TEST(DatabaseSource, OnlyThePGPrefixNamesADatabase)
{
    // The prefix is matched in any case, colon included, and only at the start of the text.
    EXPECT_TRUE(IsDatabaseSource("PG:dbname=world"));
    EXPECT_TRUE(IsDatabaseSource("pg:dbname=world"));
    EXPECT_FALSE(IsDatabaseSource("PG"));
    EXPECT_FALSE(IsDatabaseSource("world.gpkg"));
    EXPECT_FALSE(IsDatabaseSource("/data/PG:x.shp"));
}

TEST(DatabaseSource, PasswordsAreTakenOutOfEveryForm)
{
    struct Case {
        const char* Text;
        const char* Expected;
    };
    // Each pair is an input and the text expected back, and text without a password comes back
    // unchanged. Keys match in any case, even with spaces around the =. A quoted value with no
    // closing quote runs to the end of the text. In the URI form, both a :password before the @
    // and a password query parameter go, along with the & or ? that joined it.
    const Case cases[] = {
        {"PG:dbname=world host=db", "PG:dbname=world host=db"},
        {"PG:dbname=world password=s3cret host=db", "PG:dbname=world host=db"},
        {"PG:password=s3cret dbname=world", "PG:dbname=world"},
        {"PG:dbname=world password=s3cret", "PG:dbname=world"},
        {"PG:dbname=world PASSWORD = s3cret port=5", "PG:dbname=world port=5"},
        // Quoted values keep spaces and escaped quotes; unquoted ones escaped spaces.
        {"PG:dbname=world password='a b\\' c' port=5", "PG:dbname=world port=5"},
        {"PG:dbname=world password=a\\ b port=5", "PG:dbname=world port=5"},
        {"PG:password='unterminated dbname=world", "PG:"},
        // Words that only contain the key stay.
        {"PG:dbname=world mypassword=x", "PG:dbname=world mypassword=x"},
        {"password authentication failed for user \"tuvo\"", "password authentication failed for user \"tuvo\""},
        {"PG:postgresql://tuvo:s3cret@db:5432/world", "PG:postgresql://tuvo@db:5432/world"},
        {"PG:postgresql://tuvo@db/world?password=s3cret&sslmode=disable", "PG:postgresql://tuvo@db/world?sslmode=disable"},
        {"PG:postgresql://tuvo@db/world?sslmode=disable&password=s3cret", "PG:postgresql://tuvo@db/world?sslmode=disable"},
        {"PG:postgresql://db/world?password=s3cret", "PG:postgresql://db/world"},
        // A message quoting a connection text.
        {"open of `PG:dbname=w password=s3cret user=u' failed", "open of `PG:dbname=w user=u' failed"},
        {"a password=1 and password=2 twice", "a and twice"},
    };
    for (const Case& c : cases) {
        // Labels any failure with the input that caused it.
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(WithoutPassword(c.Text), c.Expected);
    }
}

TEST(DatabaseSource, AnAddedPasswordIsQuotedAndComesOutAgain)
{
    // These values hold spaces, quotes, backslashes and URI reserved characters. Each must be
    // quoted or percent-encoded so that WithoutPassword finds the whole value again and the round
    // trip below gives back the source exactly.
    const std::string passwords[] = {"plain", "with space", "quote'and\\slash", "a&b?c=d%"};
    for (const std::string& source : {std::string("PG:dbname=world"), std::string("PG:postgresql://u@db/world"),
                                      std::string("PG:postgresql://u@db/world?sslmode=disable")}) {
        for (const std::string& password : passwords) {
            SCOPED_TRACE(source + " " + password);
            const std::string with = WithPassword(source, password);
            EXPECT_NE(with, source);
            EXPECT_EQ(WithoutPassword(with), source);
        }
        // An empty password adds nothing.
        EXPECT_EQ(WithPassword(source, ""), source);
    }
    // In the key=value form the value goes in single quotes with a backslash before an inner
    // quote. In the URI form it becomes a query parameter with a space written as %20.
    EXPECT_EQ(WithPassword("PG:dbname=world", "it's"), "PG:dbname=world password='it\\'s'");
    EXPECT_EQ(WithPassword("PG:postgresql://u@db/w", "a b"), "PG:postgresql://u@db/w?password=a%20b");
}

TEST(DatabaseSource, ParametersAreFoundByWholeKey)
{
    // HasParameter accepts only a whole key followed by =, not the key as a value or as the tail
    // of a longer key. WithParameter appends the pair with the value quoted.
    EXPECT_TRUE(HasParameter("PG:dbname=w connect_timeout=3", "connect_timeout"));
    EXPECT_TRUE(HasParameter("PG:postgresql://db/w?connect_timeout=3", "connect_timeout"));
    EXPECT_FALSE(HasParameter("PG:dbname=w", "connect_timeout"));
    EXPECT_FALSE(HasParameter("PG:dbname=connect_timeout", "connect_timeout"));
    EXPECT_FALSE(HasParameter("PG:dbname=w my_connect_timeout=3", "connect_timeout"));
    EXPECT_EQ(WithParameter("PG:dbname=w", "connect_timeout", "10"), "PG:dbname=w connect_timeout='10'");
}

}  // namespace
