#pragma once
// The weighing dialog reads, for the life of this object, a scale simulated on a pseudo-terminal and
// configured as port "COM12" (mapped to the pseudo-terminal as a station's device settings would).
#include "app/TFRBalanca.h"
#include "support/PtyPair.h"

class BalancaSimulada
{
public:
    BalancaSimulada() : antes_(app::TFRBalanca::fonteConfiguracao())
    {
        app::TFRBalanca::fonteConfiguracao() = [this]() -> std::optional<devices::ScaleSettings> {
            devices::ScaleSettings s;
            s.modelo = devices::ScaleModel::balFilizola;
            s.porta = QStringLiteral("COM12");
            s.deviceMap.insert(QStringLiteral("COM12"), sim.slavePath());
            s.timeOut = 300;
            return s;
        };
    }
    ~BalancaSimulada() { app::TFRBalanca::fonteConfiguracao() = antes_; }
    BalancaSimulada(const BalancaSimulada &) = delete;
    BalancaSimulada &operator=(const BalancaSimulada &) = delete;

    // From here on the dialog reads the station's own settings (CONF.INI) again.
    void configuracaoDaEstacao() { app::TFRBalanca::fonteConfiguracao() = antes_; }

    ScaleSimulator sim{ScaleSimulator::Request};

private:
    std::function<std::optional<devices::ScaleSettings>()> antes_;
};
