/*
 * Turns profile rows into access rights on the bars and prepares the data of the two profile
 * dialogs. The dialog functions tell the administrator, branch or regional centre level from the
 * logical name of the profile table, open the source tables with the matching parameters, and copy
 * the rows into a local memory table. That table goes to the registered AbridorDialogosPerfiles
 * and is destroyed when the function returns, so the dialog must have finished with it by then.
 * Rows found with find are numbered from 1, while valueAt counts from 0.
 */
#include "framework/forms/appPerfiles.h"

#include "base/appGlobales.h"
#include "platform/core/Registry.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A memory table filled here without a change log, which logs again once filled.
void openEmpty(dataset::MemTable& table, const QString& name, const QString& fields)
{
    table.setObjectName(name);
    table.setFields(dataset::FieldDefParser::parse(fields));
    // With fetching off, open() gives an empty table with these fields instead of asking the
    // server for rows.
    table.setFetchEnabled(false);
    table.setLogChanges(false);
    table.open();
}

} // namespace

void AplicaPerfilBarra(widgets::BarManager& barra, const dataset::MemTable& perfiles)
{
    barra.applyAccess([&perfiles](const QString& name) {
        const auto row = perfiles.find(u"V_NOM_MENU"_s, {core::Variant(name)});
        if (!row)
            return widgets::BarManager::Access::Disabled;
        const QString right = perfiles.valueAt(*row - 1, perfiles.fieldIndex(u"V_TIPO"_s)).toString();
        if (right == u"SA"_s)
            return widgets::BarManager::Access::Disabled;
        if (right == u"NV"_s)
            return widgets::BarManager::Access::Hidden;
        // Every other right leaves the entry usable, so "SL" is enabled just like "LE"; the limit
        // to reading is not applied to the bar.
        return widgets::BarManager::Access::Enabled;
    });
}

bool AbreAsigPerfUsuario(dataset::MemTable& usuarios, dataset::MemTable& perfiles, const QString& nomMenu,
                         const QString& captionMenu)
{
    const QString kind = perfiles.logicalName();
    // A table that is already open is used with the rows it has; the parameters are set just
    // before an opening made here.
    if (!usuarios.isActive()) {
        if (kind != u"ACC_PERFILES_ADM"_s)
            usuarios.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        usuarios.open();
    }
    if (!perfiles.isActive()) {
        if (kind == u"ACC_PERFILES_AGE"_s)
            perfiles.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        else if (kind == u"ACC_PERFILES_CR"_s)
            perfiles.setParam(u"V_COD_CR"_s, SesionActiva.CodCentroRegional);
        perfiles.open();
    }

    dataset::MemTable tbAsigPerf;
    openEmpty(tbAsigPerf, u"tbAsigPerf"_s, u"V_COD t5; V_NOM t50; V_COD_AGE t6; I_ID_PERF i; V_CREADO_POR t20"_s);
    // These choose the column of the user row that holds the profile id, and the column of the
    // profile that tells who owns it. For the administrator level there is no owner column, and
    // for an unknown logical name idColumn stays empty, so users are listed without a profile.
    QString idColumn;
    QString ownerColumn;
    QString ownerText;
    if (kind == u"ACC_PERFILES_ADM"_s) {
        idColumn = u"I_ID_PERF_ADM"_s;
    } else if (kind == u"ACC_PERFILES_AGE"_s) {
        idColumn = u"I_ID_PERF_AGE"_s;
        ownerColumn = u"V_COD_AGE"_s;
        ownerText = u"Agencia"_s;
    } else if (kind == u"ACC_PERFILES_CR"_s) {
        idColumn = u"I_ID_PERF_CR"_s;
        ownerColumn = u"V_COD_CR"_s;
        ownerText = u"Centro regional"_s;
    }
    const int idField = perfiles.fieldIndex(u"I_ID"_s);
    for (int i = 0; i < usuarios.recordCount(); ++i) {
        tbAsigPerf.append();
        for (const QString& f : {u"V_COD"_s, u"V_NOM"_s, u"V_COD_AGE"_s})
            tbAsigPerf.setValue(f, usuarios.valueAt(i, usuarios.fieldIndex(f)));
        if (!idColumn.isEmpty() && idField >= 0) {
            const core::Variant id = usuarios.valueAt(i, usuarios.fieldIndex(idColumn));
            // An empty or zero id means no profile assigned. An id that is not in the profile
            // table is treated the same way, so I_ID_PERF is left unset instead of naming a
            // profile the dialog cannot show.
            const auto profile = id.isEmpty() || id.toInt() == 0 ? std::nullopt : perfiles.find(u"I_ID"_s, {id});
            if (profile) {
                tbAsigPerf.setValue(u"I_ID_PERF"_s, id);
                QString creator = u"Administrador"_s;
                // A single space in the owner column marks a profile of the administrator. At
                // branch level V_COD_AGE " " gives "Administrador", and "0123" gives "Agencia".
                if (!ownerColumn.isEmpty() && perfiles.valueAt(*profile - 1, perfiles.fieldIndex(ownerColumn)).toString() != u" "_s)
                    creator = ownerText;
                tbAsigPerf.setValue(u"V_CREADO_POR"_s, creator);
            }
        }
        tbAsigPerf.post();
    }
    // Logging starts after the rows are filled, so the log holds just what the user changes in the
    // dialog.
    tbAsigPerf.setLogChanges(true);
    AbridorDialogosPerfiles* dialogs = core::registered<AbridorDialogosPerfiles*>();
    if (!dialogs)
        return false;
    // I_ID_PERF is the one column missing from the read-only list, as it is what the user assigns.
    return dialogs->MuestraAsigPerfUsuario(nomMenu, captionMenu, perfiles, tbAsigPerf, {u"V_COD_AGE"_s, u"V_COD"_s, u"V_NOM"_s, u"V_CREADO_POR"_s});
}

void AbreConfPerfVentana(const QString& nomMenuAcceso, const QString& captionMenuAcceso)
{
    AbridorDialogosPerfiles::ConfPerfVentana datos;
    datos.NomMenu = SesionActiva.NomMenuPerfiles;
    datos.CaptionMenu = SesionActiva.CaptionMenuPerfiles;
    datos.NomMenuAcceso = nomMenuAcceso;
    datos.CaptionMenuAcceso = captionMenuAcceso;
    if (!TablaPerfilesVentana)
        return;
    dataset::MemTable& perfiles = *TablaPerfilesVentana;
    // Closed even when already open, unlike in AbreAsigPerfUsuario: the rows belong to one window,
    // so a new menu name needs a new fetch.
    perfiles.close();
    perfiles.setParam(u"V_NOM_MENU"_s, nomMenuAcceso);
    const QString kind = perfiles.logicalName();
    if (kind == u"CONS_PERF_ADM"_s) {
        datos.TipoPerf = TTipoPerf::tpAdm;
    } else if (kind == u"CONS_PERF_AGE"_s) {
        datos.TipoPerf = TTipoPerf::tpAge;
        perfiles.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    } else if (kind == u"CONS_PERF_CR"_s) {
        datos.TipoPerf = TTipoPerf::tpCR;
        perfiles.setParam(u"V_COD_CR"_s, SesionActiva.CodCentroRegional);
    }
    perfiles.open();

    dataset::MemTable tbConfPerf;
    openEmpty(tbConfPerf, u"tbConfPerf"_s, u"I_ID i; V_DES t100; V_TIPO t2; B_NUEVO b"_s);
    const int tipo = perfiles.fieldIndex(u"V_TIPO"_s);
    for (int i = 0; i < perfiles.recordCount(); ++i) {
        tbConfPerf.append();
        tbConfPerf.setValue(u"I_ID"_s, perfiles.valueAt(i, perfiles.fieldIndex(u"I_ID"_s)));
        tbConfPerf.setValue(u"V_DES"_s, perfiles.valueAt(i, perfiles.fieldIndex(u"V_DES"_s)));
        // The column may be missing from the table; a null right then takes the same path as an
        // empty one.
        const core::Variant right = tipo >= 0 ? perfiles.valueAt(i, tipo) : core::Variant::null();
        if (!right.isEmpty() && !right.toString().isEmpty())
            tbConfPerf.setValue(u"V_TIPO"_s, right);
        else {
            // A profile with no right stored for this window is shown as "SA" and flagged B_NUEVO.
            // A profile with "SL" keeps "SL" and the flag stays unset.
            tbConfPerf.setValue(u"V_TIPO"_s, u"SA"_s);
            tbConfPerf.setValue(u"B_NUEVO"_s, true);
        }
        tbConfPerf.post();
    }
    tbConfPerf.setLogChanges(true);
    if (AbridorDialogosPerfiles* dialogs = core::registered<AbridorDialogosPerfiles*>())
        dialogs->MuestraConfPerfVentana(datos, tbConfPerf, {u"V_DES"_s, u"B_NUEVO"_s});
}

// No value means that the table cannot answer, because it is null, closed, lacks a column or has
// no such row; the caller can tell that from a switch that is off. A row with " TRUE " or "s"
// gives true, while "0", "no" and empty text give false.
std::optional<bool> OpcionPerfilAv(const dataset::MemTable* tabla, const QString& nombre)
{
    if (!tabla || !tabla->isActive() || !tabla->hasField(QStringLiteral("V_NOM")) || !tabla->hasField(QStringLiteral("V_VALOR")))
        return std::nullopt;
    const std::optional<int> fila = tabla->find(QStringLiteral("V_NOM"), {core::Variant(nombre)});
    if (!fila)
        return std::nullopt;
    const QString v = tabla->valueAt(*fila - 1, tabla->fieldIndex(QStringLiteral("V_VALOR"))).toString().trimmed();
    return v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1") || v.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}
