/*
 * Sends the imported pickup rows to the maintenance service in one call, with the default values
 * and the identity of the importer. CreaValoresDefecto turns the defaults into a small table of
 * names and values, and ImportadorPorLogin chooses the codes of the session that go along.
 */
#include "pickups/imports/GrabacionImportacionAut.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "service/IMantenimientosService.h"

using dataset::Field;
using dataset::FieldType;

namespace {

bool BlancoValorDefecto(const QString& texto)
{
    return texto.trimmed().isEmpty();
}

} // namespace

// Returns a table with a row for each default that is filled in, so it may have no rows at all;
// the caller owns it.
std::unique_ptr<dataset::MemTable> CreaValoresDefecto(const ValoresDefectoImp& v, const QString& nombre)
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setObjectName(nombre);
    t->setLogicalName(nombre);
    t->addField(Field(QStringLiteral("V_NOM"), FieldType::String, 30));
    t->addField(Field(QStringLiteral("V_VALOR"), FieldType::String, 250));
    t->addField(Field(QStringLiteral("F_VALOR"), FieldType::Float));
    t->setLogChanges(false);
    t->open();
    // Text goes to V_VALOR and a number to F_VALOR; the column that is not used stays unset.
    const auto fila = [&t](const char* campo, const core::Variant& texto, const core::Variant& real) {
        t->append();
        t->setValue(QStringLiteral("V_NOM"), QString::fromLatin1(campo));
        if (!texto.isEmpty())
            t->setValue(QStringLiteral("V_VALOR"), texto);
        if (!real.isEmpty())
            t->setValue(QStringLiteral("F_VALOR"), real);
        t->post();
    };
    const core::Variant nada = core::Variant::null();
    if (v.Fecha && v.Fecha->isValid())
        fila("D_FEC_REC", v.Fecha->toString(Qt::ISODate), nada);
    if (!BlancoValorDefecto(v.TipoServicio))
        fila("V_COD_TIPO_SERV", v.TipoServicio, nada);
    if (!BlancoValorDefecto(v.Destinatario))
        fila("V_NOM_DES", v.Destinatario, nada);
    // Exactly "0" gives no row. "12" gives a row with "12", while "abc" or an empty text gives a
    // row with "0".
    if (v.Bultos != QLatin1String("0")) {
        bool ok = false;
        const int bultos = v.Bultos.trimmed().toInt(&ok);
        fila("I_BUL", QString::number(ok ? bultos : 0), nada);
    }
    if (v.Peso != 0)
        fila("F_PESO", nada, v.Peso);
    if (!BlancoValorDefecto(v.Obs))
        fila("V_OBS_DES", v.Obs, nada);
    if (!BlancoValorDefecto(v.Departamento))
        fila("V_COD_CLI_DEP", v.Departamento, nada);
    return t;
}

// A branch login is identified by its user alone, a customer by branch and customer, and a
// department by its own code as well. Other kinds of login give empty codes.
ImportadorRecogidas ImportadorPorLogin(const TSesion& sesion)
{
    switch (sesion.TipoLogin) {
    case LoginKind::Branch: return {sesion.CodUsuario, {}, {}, {}};
    case LoginKind::Customer: return {{}, sesion.CodAgencia, sesion.CodCliente, {}};
    case LoginKind::Department: return {{}, sesion.CodAgencia, sesion.CodCliente, sesion.CodDepartamento};
    default: return {};
    }
}

void GrabaRecogidasImp(const QByteArray& filas, const ValoresDefectoImp& valores)
{
    Q_ASSERT(fClientDataModule);
    // Must come before ServicioMantenimientos() is used below.
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    const std::unique_ptr<dataset::MemTable> defectos = CreaValoresDefecto(valores, QStringLiteral("tbValoresDef0"));
    const ImportadorRecogidas importador = ImportadorPorLogin(SesionActiva);
    int importados = 0;
    int rechazados = 0;
    fClientDataModule->ServicioMantenimientos()->GrabaRecogidasImp(filas, importador.CodUsu, importador.CodAge,
                                                                  importador.CodCli, importador.CodCliDep,
                                                                  dataset::TableStream::write(*defectos, {}), importados, rechazados);
}
