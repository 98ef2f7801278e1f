#include "common/cps.h"
#include "support/HttpsTestServer.h"
#include <gtest/gtest.h>

using common::ConsultarURL;

TEST(ConsultarURL, BodyOnlyFromAVerifiedServerAnsweringOk)
{
    HttpsTestServer server;
    server.on("GET", "/hora", HttpsTestServer::Reply::text("17/12/2026 08:00:00"));
    server.on("GET", "/falha", HttpsTestServer::Reply::text("erro", 500));

    EXPECT_EQ(ConsultarURL(server.url("/hora"), HttpsTestServer::caFile()), QStringLiteral("17/12/2026 08:00:00"));
    EXPECT_EQ(server.lastRequest().header("User-Agent"),
              "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0");
    EXPECT_EQ(server.lastRequest().header("Accept"), "text/html, */*");
    EXPECT_EQ(ConsultarURL(server.url("/falha"), HttpsTestServer::caFile()), QString());
    EXPECT_EQ(ConsultarURL(server.url("/nada"), HttpsTestServer::caFile()), QString());
    // a certificate nobody vouched for gives nothing, never the body
    EXPECT_EQ(ConsultarURL(server.url("/hora")), QString());
    EXPECT_EQ(ConsultarURL(QStringLiteral("not a url")), QString());
}

TEST(ConsultarURL, WrongHostCertificateIsRefused)
{
    HttpsTestServer server(HttpsTestServer::Options{HttpsTestServer::Certificate::WrongHost, false});
    server.on("GET", "/hora", HttpsTestServer::Reply::text("x"));
    EXPECT_EQ(ConsultarURL(server.url("/hora"), HttpsTestServer::caFile()), QString());
}
