#pragma once
// Tramelo's main window: the order grids of the tab "Sincronizar", the screen log, the five-minute cycle
// and the support mode (F12). The work itself is done by Pedidos and Ciclo.
#include "salesforce/Ciclo.h"
#include "salesforce/Pedidos.h"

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

namespace ui {
class StringGrid;
}

namespace salesforce {

class TDM;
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
    // The master-data export of the cycle. Does nothing until the export is built in.
    void Button9Click();

    // Hooks of the export tab: its run, what support mode shows there, the counter labels cleared at start.
    std::function<void()> exportar;
    std::function<void()> aoAtivarSuporte;
    std::function<void()> limparContadores;

    Pedidos &pedidos() { return *pedidos_; }
    Ciclo &ciclo() { return *ciclo_; }
    bool modoSuporte() const { return modoSuporte_; }

    // Controls, named as the form names them.
    QTabWidget *PageControl1 = nullptr;
    QWidget *TSEnviar = nullptr;     // "Dev"
    QWidget *TSExportar = nullptr;   // "Enviar Servidor"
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

    TDM &dm_;
    WebTransport &web_;
    Log &log_;
    const TramSettings &settings_;
    std::unique_ptr<Pedidos> pedidos_;
    std::unique_ptr<Ciclo> ciclo_;
    bool mostrado_ = false;
    bool modoSuporte_ = false;
};

} // namespace salesforce
