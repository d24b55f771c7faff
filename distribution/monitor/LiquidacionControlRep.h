#pragma once

#include "service/RepReembolsosStructArray.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class ModeloInfControlRep;

// The courier monitor's "M" and "D": the selected couriers marked or unmarked settled for the
// monitor date, the amounts to pay in asked first and, when there are any, the deposit dialog for
// the bank; on success the loaded rows change in memory, nothing is fetched again.
class LiquidacionControlRep {
public:
    struct Seleccionado {
        QString codigo;
        bool liquidado = false;
    };
    struct Contexto {
        // The selected couriers in the grid's selection order.
        std::function<QList<Seleccionado>()> seleccion;
        std::function<RepReembolsosStructArray(const QStringList& codigos)> calculaIngresos;
        // The question with Yes and No; true for Yes.
        std::function<bool(const QString& pregunta)> confirma;
        // The deposit dialog closed with OK: the bank chosen; none when cancelled.
        std::function<std::optional<int>(const QStringList& codigos, const RepReembolsosStructArray& importes)> dialogoIngresos;
        // MarcaRepartidorLiquidado: its code.
        std::function<int(const QStringList& codigos, bool liquida, const QString& usuario, int banco)> marca;
        std::function<void(const QString& texto, const QString& titulo)> mensaje;
    };

    // The server's refusal to unmark a day in a validation of the couriers' settlement.
    static constexpr int CodigoJornadaValidada = 5;

    LiquidacionControlRep(ModeloInfControlRep& modelo, Contexto contexto);

    void MarcaRepLiquidado();
    void DesmarcaRepLiquidado();

private:
    // The codes of the selected couriers whose mark is not yet the one asked; none shows why.
    std::optional<QStringList> aMarcar(bool liquida) const;
    // The call's code shown; the rows changed on success.
    void resultado(int codigo, const QStringList& codigos, bool liquida);

    ModeloInfControlRep& m_modelo;
    Contexto m_contexto;
};
