#pragma once
// The scale page of the configuration tab, as values (see ConfigImpressora.h for the pattern).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace app
{

// What the scale page shows; the defaults are those of a new tab.
struct PaginaBalanca {
    QStringList modelos;                    // cmbBalanca items
    int modelo = 0;                         // cmbBalanca item index
    QString porta = QStringLiteral("COM1"); // cmbPortaSerial
    QString baudRate = QStringLiteral("9600");
    QString dataBits = QStringLiteral("8");
    int handShake = 0;                             // hidden cmbHandShaking: "Nenhum", "XON/XOFF", "RTS/CTS", "DTR/DSR"
    int paridade = 0;                              // hidden cmbParity: "none", "odd", "even", "mark", "space"
    int stopBits = 0;                              // hidden cmbStopBits: "s1", "s1,5", "s2"
    QString arqLog = QStringLiteral("BalLog.txt"); // hidden edLog, in the program folder
    QString timeOut = QStringLiteral("2000");      // edtTimeOut, ms

    bool conectarHabilitado = true; // btnConectar
    bool lerPesoHabilitado = false; // btnLerPeso
    bool desconectarHabilitado = false;
    QString peso;     // sttPeso
    QString resposta; // sttResposta
    QString mensagem; // the hidden status of the last reading
};

// The sub-tab shown: the scale is deactivated, the model list filled, then Ler_Config_Balanca.
void TSBalancaShow(PaginaBalanca &pagina);
// CONF.INI Balanca into the page (only when Modelo is set; Descricao is not read back).
void Ler_Config_Balanca(PaginaBalanca &pagina);
// "Ativar / Gravar": configure and activate the scale, write CONF.INI Balanca, switch the buttons.
void btnConectarClick(PaginaBalanca &pagina);
// "Desativar".
void btnDesconectarClick(PaginaBalanca &pagina);
// "Ler Peso": one reading with the page's time-out (2000 ms when it is not a number).
void btnLerPesoClick(PaginaBalanca &pagina);
// A reading on the page: weight "##0.000", the raw answer made readable, the status text.
void ACBrBAL1LePeso(PaginaBalanca &pagina, double peso, const QByteArray &resposta);

} // namespace app
