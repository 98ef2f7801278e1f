#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

using namespace net;

TEST(RedactedHeaders, HidesCredentialsOnly)
{
    const HeaderList headers{{"Content-Type", "application/json"},
                             {"authorization", "Bearer 123456789"},
                             {"Proxy-Authorization", "Basic dTpw"},
                             {"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"}};
    EXPECT_EQ(redactedHeaders(headers), "Content-Type: application/json\n"
                                        "authorization: ***\n"
                                        "Proxy-Authorization: ***\n"
                                        "Accept: application/json, text/plain; q=0.9, text/html;q=0.8,");
    EXPECT_FALSE(redactedHeaders(headers).contains("123456789"));
}

TEST(RequestHeaders, SetHeaderReplacesEveryCopyAtTheFirstPlace)
{
    Request request;
    request.headers = {{"Accept", "a"}, {"X-One", "1"}, {"ACCEPT", "b"}};
    request.setHeader("accept", "c");
    EXPECT_EQ(request.headers, (HeaderList{{"accept", "c"}, {"X-One", "1"}}));
}

TEST(RequestHeaders, AuthorizationHelpers)
{
    Request request;
    request.setBasicAuth("client-id", "se:cret");
    EXPECT_EQ(headerValue(request.headers, "Authorization"), "Basic " + QByteArray("client-id:se:cret").toBase64());
    request.setBearerToken("123456789");
    EXPECT_EQ(request.headers, (HeaderList{{"Authorization", "Bearer 123456789"}}));

    request.setFormBody({{"grant_type", "client_credentials"}});
    EXPECT_EQ(request.body, "grant_type=client_credentials");
    EXPECT_EQ(headerValue(request.headers, "content-type"), "application/x-www-form-urlencoded");
}
