#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace dataset {
class MemTable;
}
struct TSesion;

// The defaults typed on the automatic import's page "Valores por defecto".
struct ValoresDefectoImp {
    std::optional<QDate> Fecha;
    QString Bultos = QStringLiteral("0");
    double Peso = 0;
    QString Departamento;
    QString TipoServicio;
    QString Destinatario;
    QString Obs;
};

// The default-values table of one save, a local table without change log: V_NOM (30), V_VALOR
// (250), F_VALOR (real); one row per default given, in the order D_FEC_REC (the date in ISO form),
// V_COD_TIPO_SERV, V_NOM_DES, I_BUL (the parcels unless "0"; 0 when not a number), F_PESO (in
// F_VALOR, unless 0), V_OBS_DES, V_COD_CLI_DEP; a text blank after trimming gives no row.
std::unique_ptr<dataset::MemTable> CreaValoresDefecto(const ValoresDefectoImp& valores, const QString& nombre);

// The importer's codes GrabaRecogidasImp is sent, by login kind: a branch user its user code, a
// customer its branch and code, a department those and its department, any other kind nothing.
struct ImportadorRecogidas {
    QString CodUsu, CodAge, CodCli, CodCliDep;
    bool operator==(const ImportadorRecogidas&) const = default;
};
ImportadorRecogidas ImportadorPorLogin(const TSesion& sesion);

// MantenimientosService.GrabaRecogidasImp of the rows read from a file (their stream, with the
// file's key: TfImpBase::FlujoTabla) with the defaults, as the session's login kind sends it; the
// counts are not used. Server failures reach the caller.
void GrabaRecogidasImp(const QByteArray& filas, const ValoresDefectoImp& valores);
