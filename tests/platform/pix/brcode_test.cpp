#include "platform/pix/BrCode.h"
#include "platform/pix/QrImage.h"

#include <gtest/gtest.h>

using namespace pix;

TEST(BrCode, Crc16OfTheCheckString)
{
    EXPECT_EQ(crc16("123456789"), 0x29B1);
    EXPECT_EQ(crc16Hex("123456789"), "29B1");
    EXPECT_EQ(crc16Hex(""), "FFFF");
}

TEST(BrCode, FieldLengthsAreTwoDigits)
{
    struct Case {
        const char *id;
        QByteArray value;
        QByteArray expected;
    } cases[] = {
        {"00", "01", "000201"},
        {"59", "LOJA", "5904LOJA"},
        {"26", QByteArray(99, 'x'), "2699" + QByteArray(99, 'x')},
        {"26", QByteArray(100, 'x'), ""}, // does not fit a field
        {"05", "", "0500"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tlv(c.id, c.value), c.expected) << c.id << " " << c.value.size();
}

TEST(BrCode, NameAndCityTrimmedWithoutAccentsAndCut)
{
    struct Case {
        QString text;
        int max;
        QByteArray expected;
    } cases[] = {
        {QStringLiteral("  Padaria São João  "), 25, "Padaria Sao Joao"},
        {QStringLiteral("AÇOUGUE E MERCEARIA DO ZÉ DA ESQUINA"), 25, "ACOUGUE E MERCEARIA DO ZE"},
        {QStringLiteral("São Paulo"), 15, "Sao Paulo"},
        {QStringLiteral("Florianópolis Norte"), 15, "Florianopolis N"},
        {QStringLiteral("Vila 15 de Novembro "), 15, "Vila 15 de Nove"},
        {QStringLiteral("Loja ★ Modelo"), 25, "Loja  Modelo"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(payloadText(c.text, c.max), c.expected) << c.text.toStdString();
}

TEST(BrCode, DynamicPayloadFieldByField)
{
    const QByteArray p = dynamicPayload({QStringLiteral("https://pix.example.com/qr/v2/abc123"),
                                         QStringLiteral(" Mercadinho Bom Preço "), QStringLiteral("Uberlândia")});
    const QByteArray expectedBody = "000201"
                                    "010212"
                                    "2650"
                                    "0014br.gov.bcb.pix"
                                    "2528pix.example.com/qr/v2/abc123"
                                    "52040000"
                                    "5303986"
                                    "5802BR"
                                    "5920Mercadinho Bom Preco"
                                    "6010Uberlandia"
                                    "62070503***"
                                    "6304";
    ASSERT_TRUE(p.startsWith(expectedBody)) << p.constData();
    EXPECT_EQ(p.size(), expectedBody.size() + 4);
    EXPECT_EQ(p.right(4), crc16Hex(expectedBody));
    EXPECT_TRUE(hasValidCrc(p));

    QByteArray broken = p;
    broken[20] = 'X';
    EXPECT_FALSE(hasValidCrc(broken));
    EXPECT_TRUE(dynamicPayload({QString(), QStringLiteral("A"), QStringLiteral("B")}).isEmpty());
}

TEST(QrImage, ModulesWithQuietZoneAndNoByteOrderMark)
{
    const QByteArray text = dynamicPayload(
        {QStringLiteral("pix.example.com/qr/v2/abc123"), QStringLiteral("Loja"), QStringLiteral("Cidade")});
    const QImage img = qrImage(text, 1);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), img.height());
    // Version sizes are 21 + 4k modules; one module of quiet zone each side.
    EXPECT_EQ((img.width() - 2 - 21) % 4, 0);
    for (int i = 0; i < img.width(); ++i) {
        EXPECT_EQ(img.pixelColor(i, 0), QColor(Qt::white));
        EXPECT_EQ(img.pixelColor(0, i), QColor(Qt::white));
    }
    // The finder pattern's corner starts right after the quiet zone.
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::white));

    // A byte-order mark would be three more bytes in the code: a different image.
    const QImage withBom = qrImage(QByteArray("\xEF\xBB\xBF") + text, 1);
    EXPECT_NE(img, withBom);
    EXPECT_TRUE(qrImage({}).isNull());
}
