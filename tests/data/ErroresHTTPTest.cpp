/*
 * Checks that a message counts as a connection failure only when it equals one of the transport's
 * own texts, with nothing added and no change of case. The list of texts is shared state that must
 * be loaded before it matches anything, so the test empties it first and then loads it through a
 * scoped object.
 */
#include "data/ErroresHTTP.h"

#include "platform/remoting/HttpChannel.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds the list for the test and empties it afterwards, as at program end.
struct Loaded {
    Loaded() { CargaErroresHTTP(); }
    ~Loaded() { VaciaErroresHTTP(); }
};

} // namespace

TEST(ErroresHTTP, OnlyAnExactTransportTextIsAConnectionFailure)
{
    VaciaErroresHTTP();
    // value(2) gives an empty string when there is no third text, and the assertion then ends the
    // test.
    const QString refused = remoting::HttpChannel::connectionFailureTexts().value(2);
    ASSERT_FALSE(refused.isEmpty());
    EXPECT_FALSE(EsErrorConexionHTTP(refused)) << "an empty list matches nothing";

    const Loaded loaded;
    EXPECT_EQ(ErroresHTTP(), remoting::HttpChannel::connectionFailureTexts());
    const struct {
        QString message;
        bool failure;
    } cases[] = {
        {refused, true},
        {refused + u" https://velda.example.net/bin"_s, false},
        {u"Error: "_s + refused, false},
        {refused.toUpper(), false},
        {refused + u"\r\n"_s, false},
        {QString(), false},
        {u"No hay conexión"_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(EsErrorConexionHTTP(c.message), c.failure);
    }
    for (const QString& text : ErroresHTTP()) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.endsWith(u'\n') || text.endsWith(u'\r'));
        EXPECT_TRUE(EsErrorConexionHTTP(text));
    }
}
