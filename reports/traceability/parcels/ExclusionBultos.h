#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// Which shipments a command on the selected parcel rows sends: one key per shipment, in the order
// of its first selected row.
namespace informes {

struct FilaBulto {
    QString codAgeCargo, codAgeOri, albaran;
    bool excluido = false;
};

// The distinct keys of the rows; with soloCambian, rows already in the wanted state are left out.
QList<FilaBulto> EnviosAExcluir(const QList<FilaBulto>& filas, bool excluir, bool soloCambian);

} // namespace informes
