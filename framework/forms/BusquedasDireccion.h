#pragma once

#include "platform/core/Registry.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class QLineEdit;

namespace dataset {
class MemTable;
}

// The address lookups that the master-data folder offers the address blocks of other folders:
// the town list, the street list of a town and the load of a usual address by code or reference.
// Without a registration each answers false or nothing.
//
// Field lists are parallel: camposLista of the list's row copied into camposDestino of tabla (in
// edit or insert state), camposListaEdits into the texts of edits (empty for a null value).
// tipoBusqueda: 0 begins with, 1 contains, 2 equals.

using BuscaPoblacionFn = std::function<bool(dataset::MemTable* tabla, const QStringList& camposLista,
                                            const QStringList& camposDestino, const QStringList& camposListaEdits,
                                            const QList<QLineEdit*>& edits, const QString& dato, int tipoBusqueda,
                                            bool porPoblacion)>;
// poblacion: the town code whose streets are listed; filtro: "I_COD_POB = " and that code;
// campoNumero: the target column of the number and letter typed in the list (none when empty).
using BuscaCalleFn = std::function<bool(const QString& poblacion, dataset::MemTable* tabla, const QStringList& camposLista,
                                        const QStringList& camposDestino, const QStringList& camposListaEdits,
                                        const QList<QLineEdit*>& edits, const QString& campoNumero, const QString& filtro,
                                        const QString& dato, int tipoBusqueda)>;

// What "Cargar dirección habitual" gives on OK: the code and the reference typed, trimmed.
struct ClaveDirHab {
    QString Codigo;
    QString Referencia;
};
using CargaCliDirHabFn = std::function<std::optional<ClaveDirHab>()>;

struct BusquedaPoblacion {
    BuscaPoblacionFn busca;
};
struct BusquedaCalle {
    BuscaCalleFn busca;
};
struct CargaDireccionHabitual {
    CargaCliDirHabFn carga;
};

[[nodiscard]] core::Registration RegistraBusquedaPoblacion(BuscaPoblacionFn busca);
[[nodiscard]] core::Registration RegistraBusquedaCalle(BuscaCalleFn busca);
[[nodiscard]] core::Registration RegistraCargaDireccionHabitual(CargaCliDirHabFn carga);

// Shows the town list modally; true when a town was chosen and copied.
bool BuscaPoblacion(dataset::MemTable* tabla, const QStringList& camposLista, const QStringList& camposDestino,
                    const QStringList& camposListaEdits, const QList<QLineEdit*>& edits, const QString& dato,
                    int tipoBusqueda, bool porPoblacion);
// Shows the street list of the town modally; true when a street was chosen and copied.
bool BuscaCalle(const QString& poblacion, dataset::MemTable* tabla, const QStringList& camposLista,
                const QStringList& camposDestino, const QStringList& camposListaEdits, const QList<QLineEdit*>& edits,
                const QString& campoNumero, const QString& filtro, const QString& dato, int tipoBusqueda);
// Shows "Cargar dirección habitual" modally; nothing on Cancel.
std::optional<ClaveDirHab> CargaCliDirHab();
bool HayBusquedaPoblacion();
bool HayBusquedaCalle();
