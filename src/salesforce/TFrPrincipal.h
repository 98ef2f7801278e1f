#pragma once
// Tramelo's main window: the order grids of the tab "Sincronizar", the screen log, the five-minute cycle
// and the support mode (F12), with the export tab and the developer tab. The work itself is done by
// Pedidos, Exportacao and Ciclo.
#include "salesforce/Ciclo.h"
#include "salesforce/Exportacao.h"
#include "salesforce/Pedidos.h"
#include "salesforce/TabExportar.h"

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;

namespace ui
{
class StringGrid;
}

namespace salesforce
{

class TDM;
class TabDev;
class WebTransport;
class Log;
struct TramSettings;

class TFrPrincipal : public QWidget
{
    Q_OBJECT
public:
    // The screen log keeps at most this many lines (the program runs for weeks).
    static constexpr int kLinhasTela = 5000;

    TFrPrincipal(TDM &dm, WebTransport &web, Log &log, const TramSettings &settings, QWidget *parent = nullptr);
    ~TFrPrincipal() override;

    // Starts the cycle timer (five minutes) and the one-shot first run (0.7 s).
    void iniciarTimers();

    // Handlers, callable from tests.
    void FormShow();
    void FormKeyDown(int key);
    void Timer1Timer();
    void TimerExecutaIncioTimer();
    void Button10Click(); // "Verificar Pedidos"
    void Button11Click(); // "Importar Pedidos"
    void Button12Click(); // "Exportar p/ FV": shows the export tab
    void StringGrid1Click(int row);
    // The master-data export: run by the cycle, and by the button "Enviar Servidor" under the busy flag.
    void Button9Click();
    void Button9ClickBotao();

    // Extra hooks, run after the built-in ones: after an export run, after support mode is switched on.
    std::function<void()> exportar;
    std::function<void()> aoAtivarSuporte;

    Pedidos &pedidos() { return *pedidos_; }
    Exportacao &exportacao() { return *exportacao_; }
    TabExportar &tabExportar() { return *tabExportar_; }
    TabDev &tabDev() { return *tabDev_; }
    Ciclo &ciclo() { return *ciclo_; }
    bool modoSuporte() const { return modoSuporte_; }

    // Controls, named as the form names them.
    QTabWidget *PageControl1 = nullptr;
    QWidget *TSEnviar = nullptr;   // "Dev" (the TabDev)
    QWidget *TSExportar = nullptr; // "Enviar Servidor"
    QTabWidget *PageExportar = nullptr;
    QWidget *TSTeste_Envio = nullptr; // "Exportar"
    QWidget *TSProgresso = nullptr;   // the untitled sub-tab with the progress bars
    QWidget *TSSinc = nullptr;        // "Sincronizar"
    QWidget *TSHistorico = nullptr;   // "Histórico"
    QLabel *LabelSuporte = nullptr;
    QPushButton *Button12 = nullptr;
    QPushButton *Button10 = nullptr;
    QPushButton *Button11 = nullptr;
    QPlainTextEdit *MemoPedido = nullptr;
    QCheckBox *CheckRetroativo = nullptr;
    QComboBox *ComboDias = nullptr;
    QCheckBox *CheckLog = nullptr;
    ui::StringGrid *StringGrid1 = nullptr;
    ui::StringGrid *StringGrid2 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *StatusPanel = nullptr;
    QPlainTextEdit *Memo5 = nullptr;
    QPlainTextEdit *MemoHistorico = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *TimerExecutaIncio = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void montarTela();
    void montarSincronizar();
    void atualizarGradePedidos();
    void atualizarGradeItens();
    void telaLog(const QString &linha);
    void lerOpcoes();
    void montarExportacao();
    // The company server id is one for the whole program: whoever learns it first tells the other.
    void compartilharIdEmpresa();

    TDM &dm_;
    WebTransport &web_;
    Log &log_;
    const TramSettings &settings_;
    std::unique_ptr<Pedidos> pedidos_;
    std::unique_ptr<Ciclo> ciclo_;
    std::unique_ptr<Exportacao> exportacao_;
    std::unique_ptr<TabExportar> tabExportar_;
    TabDev *tabDev_ = nullptr; // owned by the tab "Dev"
    bool mostrado_ = false;
    bool modoSuporte_ = false;
};

} // namespace salesforce
