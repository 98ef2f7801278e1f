// The window renders, the standard boxes speak Portuguese, the version text and the clock label.
#include "AppFixture.h"
#include "app/TTraducao.h"
#include "app/VersionText.h"
#include "platform/ui/StringGrid.h"
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace
{

class Window : public AppFixture
{
};

TEST_F(Window, RendersOffscreenWithThePasswordPanel)
{
    app::TFormPrincipal &F = create();
    F.show(); // runs the start-up
    ASSERT_TRUE(F.startupRan());
    const QImage image = F.grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(app::TFormPrincipal::DesignWidth, app::TFormPrincipal::DesignHeight));
    // Not a blank surface: the header and the panel drew something.
    EXPECT_NE(image.pixel(5, 5), image.pixel(500, 640));
    EXPECT_TRUE(F.PanelSenha->isVisible());
    EXPECT_TRUE(F.StringGridItem->isVisible());
    const QString dir = qEnvironmentVariable("TROB_BUILD_DIR", QDir::tempPath());
    EXPECT_TRUE(image.save(dir + QStringLiteral("/zuk_main_window.png")));
    F.close();
    EXPECT_EQ(capsLock, std::vector<bool>{false});
}

TEST_F(Window, ClockLabelShowsTheProgramTime)
{
    app::TFormPrincipal &F = create();
    EXPECT_EQ(F.Label109->text(), QStringLiteral("10:00:00"));
    os::Clock::advance(61 * 1000);
    F.Timer1Timer();
    EXPECT_EQ(F.Label109->text(), QStringLiteral("10:01:01"));
    EXPECT_EQ(F.Timer1->interval(), 1000);
    EXPECT_TRUE(F.Timer1->isActive());
}

TEST(StandardTexts, BoxesSpeakPortuguese)
{
    app::TTraducao::ChangeValues();
    const std::pair<const char *, const char *> pairs[] = {
        {"&Yes", "&Sim"},
        {"&No", "&Não"},
        {"Cancel", "Cancelar"},
        {"&Close", "&Fechar"},
        {"N&o to All", "N&ao para Tudo"},
        {"Yes to &All", "Sim para &Tudo"},
        {"Warning", "Atenção"},
        {"Confirm", "Confirmação"},
    };
    for (const auto &[en, pt] : pairs)
        EXPECT_EQ(app::TTraducao::replacement(QString::fromUtf8(en)), QString::fromUtf8(pt)) << en;
    EXPECT_EQ(app::TTraducao::replacement(QStringLiteral("Abrindo a ZUK")), QString());

    // Qt's own standard buttons take the texts.
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Sim"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Não"));
    // Our own texts are left as they are.
    EXPECT_EQ(QCoreApplication::translate("TFormPrincipal", "Warning"), QStringLiteral("Warning"));
}

TEST(VersionText, FromTheFourNumbers)
{
    EXPECT_EQ(app::versaoTexto({2, 2, 0, 1}), QStringLiteral("v 2.2.0.1"));
    EXPECT_EQ(app::versaoTexto({1, 0, 12, 3}), QStringLiteral("v 1.0.12.3"));
    EXPECT_EQ(app::versaoDigitos(QStringLiteral("v 2.2.0.1")), QStringLiteral("2201"));
    EXPECT_EQ(app::versaoDigitos(QStringLiteral("v 1.0.12.3")), QStringLiteral("10123"));
    EXPECT_TRUE(app::versaoMaisNova(QStringLiteral("10100"), QStringLiteral("1099")));
    EXPECT_FALSE(app::versaoMaisNova(QStringLiteral("1001"), QStringLiteral("1001")));
    EXPECT_FALSE(app::versaoMaisNova(QStringLiteral("1001"), QStringLiteral("2201")));
    EXPECT_TRUE(app::versaoMaisNova(QStringLiteral("1001"), QString()));
}

} // namespace
