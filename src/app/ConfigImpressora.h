#pragma once
// The receipt printer and PIX pages of the configuration tab, as values: the tab copies its controls into
// a PaginaImpressora, calls these routines and shows the result, so every rule runs without a window.
#include <QString>
#include <QStringList>

namespace app
{

// What the printer and PIX pages show.
struct PaginaImpressora {
    QStringList modelos;  // cbxModelo items
    int modelo = -1;      // cbxModelo item index (-1: nothing selected)
    QStringList portas;   // cbxPorta items
    QString porta;        // cbxPorta text
    bool impMemo = false; // CBImpMemo
    int pix = -1;         // CBPIX item index: 0 "Esquerdo", 1 "Direito"
};

// The printer set-up of the start-up: model and port lists, the default printer shown, then LerINI.
// Any error ends it silently where it happened (the lists may stay partly filled).
void Configurar_IMPNF_CREATE(PaginaImpressora &pagina);
// The model and port in use (vModeloImpressora, vPortaImpressora) and the page from the settings.
void LerINI(PaginaImpressora &pagina);
// "Gravar Conf.ini" of the printer page: CONF.INI PosPrinter Modelo, Porta and ImpMemo; then a box.
// True when all three were written; nothing is written while no model is selected.
bool GravarINI(const PaginaImpressora &pagina);
// Name of the workstation's default printer; empty when there is none.
QString ImpressoraPadrao();
// Model and port taken from the default printer's name ("TM-T20" model 1, "MP-4200" model 2). When a
// model was found, CONF.INI PosPrinter Modelo and Porta are written with it and the page shows it; when
// none was, the settings are left as they are.
void Configurar_Impressora_Padrao(PaginaImpressora &pagina);
// The tab shown: the model and port in use, when there is one.
void TSConfigShow(PaginaImpressora &pagina);
// "Gravar Conf.ini" of the PIX page: CONF.INI ZUK POSICAO_QRCODE_PIX := the side's index.
bool GravarPix(int indice);

} // namespace app
