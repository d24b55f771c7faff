/*
 * Checks the tables that describe configuration variables and the alignment of stored rows with
 * such a table. The first tests pin the contents of the tables: row counts, order, repeated names,
 * groups and chosen rows in full. The alignment tests then pass stored rows and a table to
 * ModelAlignment::compute, which answers each stored row with an updated copy or an empty entry
 * and lists the missing rows separately; result() joins what is kept and what is added. Names link
 * the two sides, and the stored value survives while the description, group, type and size come
 * from the table.
 */
#include "base/ModelAlignment.h"
#include "base/ModelosVar.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <gtest/gtest.h>

namespace {

// Returns the first row with exactly this name, or nullptr. In ModelosVarGen, where names can
// repeat, later rows of the same name are not reached. The pointer refers to the table itself, so
// it needs no release.
const TModeloVar* find(const TArrayModeloVar& model, const QString& name)
{
    for (const TModeloVar& m : model) {
        if (m.Nombre == name)
            return &m;
    }
    return nullptr;
}

// Sets only the name and the value, so the remaining columns of a stored row keep their defaults
// and whatever they hold after an alignment came from the model.
FilaVar row(const QString& name, const QString& value)
{
    FilaVar r;
    r.nombre = name;
    r.valor = value;
    return r;
}

QStringList names(const std::vector<FilaVar>& rows)
{
    QStringList out;
    for (const FilaVar& r : rows)
        out.append(r.nombre);
    return out;
}

QStringList names(const TArrayModeloVar& model)
{
    QStringList out;
    for (const TModeloVar& m : model)
        out.append(m.Nombre);
    return out;
}

} // namespace

TEST(ModelosVar, TablesHoldTheirRows)
{
    const std::pair<const TArrayModeloVar*, int> tables[] = {
        {&ModelosVarGen, 298},       {&ModelosPerfCliAv, 33}, {&ModelosConfUsuarioAge, 16}, {&ModelosConfUsuarioCli, 6},
        {&ModelosPerfAgeAv, 11},     {&ModelosPerfCRAv, 1},   {&ModelosPerfAdmAv, 3},       {&ModelosPerfFactuAv, 5},
    };
    for (const auto& [table, rows] : tables) {
        // The row count serves as the label of a failing table, which works because the eight
        // counts differ.
        SCOPED_TRACE(rows);
        EXPECT_EQ(table->size(), rows);
    }
    // ModelosVarGen is not in this list: it repeats names and has rows without description, group
    // or type, so the checks below would fail on it.
    for (const auto* table : {&ModelosPerfCliAv, &ModelosConfUsuarioAge, &ModelosConfUsuarioCli, &ModelosPerfAgeAv,
                              &ModelosPerfCRAv, &ModelosPerfAdmAv, &ModelosPerfFactuAv}) {
        const QStringList list = names(*table);
        // A set drops duplicates, so equal sizes mean that no name occurs twice in the table.
        EXPECT_EQ(QSet<QString>(list.begin(), list.end()).size(), list.size());
        for (const TModeloVar& m : *table) {
            SCOPED_TRACE(m.Nombre.toStdString());
            EXPECT_FALSE(m.Descripcion.spanish().isEmpty());
            EXPECT_TRUE(m.Grupo.startsWith(QStringLiteral("rs")));
            EXPECT_FALSE(m.DescripcionGrupo.spanish().isEmpty());
            EXPECT_EQ(m.Tipo.size(), 1);
        }
    }
}

TEST(ModelosVar, GeneralVariablesKeepTheirOrderAndRepeatedNames)
{
    EXPECT_EQ(ModelosVarGen.front().Nombre, QStringLiteral("CodMoneda"));
    EXPECT_EQ(ModelosVarGen.back().Nombre, QStringLiteral("PudoEstCaducado"));
    EXPECT_EQ(ModelosVarGen.at(16).Nombre, QStringLiteral("PesoParaLiq"));
    QHash<QString, int> count;
    for (const TModeloVar& m : ModelosVarGen)
        ++count[m.Nombre];
    // The table has 298 rows but 294 names. The three names below account for the difference: they
    // occur 2, 3 and 2 times, which is 1 + 2 + 1 = 4 extra rows.
    EXPECT_EQ(count.size(), 294);
    EXPECT_EQ(count.value(QStringLiteral("TotalIncDesPudo")), 2);
    EXPECT_EQ(count.value(QStringLiteral("CliIncDesPudo")), 3);
    EXPECT_EQ(count.value(QStringLiteral("IncRepDiaSig")), 2);

    ASSERT_EQ(ModelosVarGenGrupos.size(), 35);
    EXPECT_EQ(ModelosVarGenGrupos.front().Grupo, QStringLiteral("rsConfReg"));
    EXPECT_EQ(ModelosVarGenGrupos.front().Descripcion.spanish(), QStringLiteral("Configuración regional"));
    EXPECT_EQ(ModelosVarGenGrupos.back().Grupo, QStringLiteral("rsIntegraciones"));

    // Rows described in full take their group description from the group list.
    int described = 0;
    for (const TModeloVar& m : ModelosVarGen) {
        // An empty type marks a row that holds little more than its name, such as "ZonaDefecto",
        // and it is not counted as described.
        if (m.Tipo.isEmpty())
            continue;
        ++described;
        // A row can have a type and no group, as "KeyMapasMov" does. It counts as described but
        // has no group text to compare.
        if (m.Grupo.isEmpty())
            continue;
        const auto group = std::find_if(ModelosVarGenGrupos.cbegin(), ModelosVarGenGrupos.cend(),
                                        [&](const TGrupoModeloVar& g) { return g.Grupo == m.Grupo; });
        // Stops the test before the end iterator would be dereferenced on the next line.
        ASSERT_NE(group, ModelosVarGenGrupos.cend()) << m.Grupo.toStdString();
        EXPECT_EQ(m.DescripcionGrupo.spanish(), group->Descripcion.spanish());
    }
    EXPECT_EQ(described, 23);
}

TEST(ModelosVar, SpotRows)
{
    struct Expected {
        const TArrayModeloVar* table;
        const char* name;
        const char* description;
        const char* group;
        const char* groupDescription;
        const char* value;
        const char* type;
        bool rel;
        int size;
    };
    // The texts are UTF-8 literals and are converted when compared. The rows cover the eight
    // tables and the less common types, and the last two cover a variable with type and size but
    // no texts, and one with a name alone.
    const Expected rows[] = {
        {&ModelosConfUsuarioAge, "ColorCampoFoco", "Color del campo con foco", "rsPrefVentana", "Preferencias de ventanas",
         "$00BCEAFF", "C", false, 0},
        {&ModelosConfUsuarioAge, "EmailConfAcc", "Email de acceso a la aplicación", "rsConfAcceso",
         "Configuración de acceso", "", "S", false, 150},
        {&ModelosConfUsuarioCli, "PlantGrabEnvDef", "Plantilla de grabación rápida de envíos por defecto", "rsEnvios",
         "Envíos", "0", "E", false, 0},
        {&ModelosPerfCliAv, "VerUltInciRec",
         "Permitir ver la descripción y las observaciones de la última incidencia de recogidas", "rsWeb", "Web", "False",
         "B", false, 0},
        {&ModelosPerfAgeAv, "BorraEnvioLCerr", "Permitir borrar/anular envíos/cargos con precio cerrado", "rsEnvios",
         "Envíos", "False", "B", false, 0},
        {&ModelosPerfCRAv, "CamZonaDefCR", "Permitir cambio de zona por defecto en el cuadrante de zonas", "rsCuadrante",
         "Cuadrante de zonas", "True", "B", false, 0},
        {&ModelosPerfAdmAv, "GrabaEstados", "Permitir grabar estados manualmente", "rsGeneral", "General", "True", "B",
         false, 0},
        {&ModelosPerfFactuAv, "BorraAlbaranRep", "Permitir borrar albaranes de repartidores", "rsAlbaranesRep",
         "Albaranes de repartidores", "False", "B", false, 0},
        {&ModelosVarGen, "CodMoneda", "Moneda", "rsConfReg", "Configuración regional", "", "S", true, 3},
        {&ModelosVarGen, "EstEntregado", "Entregado", "rsEstados", "Estados de envíos", "", "S", true, 4},
        {&ModelosVarGen, "DescActuGenInci", "Descripción de actuaciones por generación de incidencia", "rsIncidencias",
         "Incidencias", "GENERACIÓN DE INCIDENCIA", "S", false, 100},
        {&ModelosVarGen, "HoraMaxHorario", "Hora máxima para horario concertado", "rsEnvios", "Envíos", "23:59", "H",
         false, 0},
        {&ModelosVarGen, "PesoParaLiq", "Peso para liquidaciones", "rsEnvios", "Envíos", "V", "E", false, 0},
        {&ModelosVarGen, "ImpLiqCli", "Importe fijo de liquidación cliente", "rsFaltaAdmin", "Falta administrativa", "",
         "F", false, 0},
        {&ModelosVarGen, "URLDetServUrb", "URL detalle de servicios locales (se pueden añadir los parámetros {GUID} y {FECHA})",
         "rsVeldaBilling", "Velda billing", "", "S", false, 250},
        {&ModelosVarGen, "TAlertas", "Tiempo de comprobación de alertas (seg.)", "rsAlertas", "Alertas", "300000", "I",
         false, 0},
        {&ModelosVarGen, "KeyMapasMov", "", "", "", "", "S", false, 250},
        {&ModelosVarGen, "ZonaDefecto", "", "", "", "", "", false, 0},
    };
    for (const Expected& e : rows) {
        SCOPED_TRACE(e.name);
        const TModeloVar* m = find(*e.table, QString::fromUtf8(e.name));
        // The checks below dereference the pointer, so a missing name has to end the test here.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Descripcion.spanish(), QString::fromUtf8(e.description));
        EXPECT_EQ(m->Grupo, QString::fromUtf8(e.group));
        EXPECT_EQ(m->DescripcionGrupo.spanish(), QString::fromUtf8(e.groupDescription));
        EXPECT_EQ(m->ValorDefecto, QString::fromUtf8(e.value));
        EXPECT_EQ(m->Tipo, QString::fromUtf8(e.type));
        EXPECT_EQ(m->RelTabla, e.rel);
        EXPECT_EQ(m->Tamanno, e.size);
    }
    EXPECT_EQ(ModelosConfUsuarioAge.back().Nombre, QStringLiteral("AlertaEnvPenRec"));
    EXPECT_EQ(ModelosPerfCliAv.back().Nombre, QStringLiteral("PermiteGenAcu"));
}

TEST(ModelAlignment, KnownRowsTakeTheModelAndKeepTheirValue)
{
    // The descriptive columns are filled with values that differ from the model's, so the checks
    // below can tell replaced columns from kept ones. Only the value "$00FFFFFF" may survive; the
    // model's own default for this variable is "$00BCEAFF".
    FilaVar stale = row(QStringLiteral("ColorCampoFoco"), QStringLiteral("$00FFFFFF"));
    stale.descripcion = QStringLiteral("vieja");
    stale.grupo = QStringLiteral("rsOtro");
    stale.tipo = QStringLiteral("S");
    stale.tamanno = 9;
    const auto alignment = ModelAlignment::compute({stale}, ModelosConfUsuarioAge);

    // The entries of existing follow the order of the stored rows, and one that is set holds the
    // updated row. The size and the presence are asserted first because the entry is dereferenced
    // next.
    ASSERT_EQ(alignment.existing.size(), 1u);
    ASSERT_TRUE(alignment.existing[0]);
    const FilaVar& edited = *alignment.existing[0];
    EXPECT_EQ(edited.valor, QStringLiteral("$00FFFFFF"));
    EXPECT_EQ(edited.descripcion, QStringLiteral("Color del campo con foco"));
    EXPECT_EQ(edited.grupo, QStringLiteral("rsPrefVentana"));
    EXPECT_EQ(edited.descripcionGrupo, QStringLiteral("Preferencias de ventanas"));
    EXPECT_EQ(edited.tipo, QStringLiteral("C"));
    EXPECT_EQ(edited.tamanno, 0);
    // The table has 16 rows and one was already stored, so 15 are missing.
    EXPECT_EQ(alignment.added.size(), 15u);
}

TEST(ModelAlignment, MissingRowsAreAddedInModelOrderWithTheirDefaults)
{
    std::vector<FilaVar> rows;
    for (const TModeloVar& m : ModelosConfUsuarioAge) {
        // Leaves out a single name, so exactly one row has to be added, with the model's default
        // value and not the "x" of the stored rows.
        if (m.Nombre != QStringLiteral("RecDatosAcc"))
            rows.push_back(row(m.Nombre, QStringLiteral("x")));
    }
    const auto alignment = ModelAlignment::compute(rows, ModelosConfUsuarioAge);
    ASSERT_EQ(alignment.added.size(), 1u);
    EXPECT_EQ(alignment.added[0].nombre, QStringLiteral("RecDatosAcc"));
    EXPECT_EQ(alignment.added[0].valor, QStringLiteral("False"));
    EXPECT_EQ(alignment.added[0].tipo, QStringLiteral("B"));
    EXPECT_EQ(alignment.added[0].descripcion, QStringLiteral("Recordar datos de acceso"));

    // With nothing stored, the result is the model itself: its names in its order, each row with
    // its default value.
    const auto fresh = ModelAlignment::compute({}, ModelosConfUsuarioAge).result();
    EXPECT_EQ(names(fresh), names(ModelosConfUsuarioAge));
    EXPECT_EQ(fresh.at(5).nombre, QStringLiteral("AlertasRec"));
    EXPECT_EQ(fresh.at(5).valor, QStringLiteral("True"));
    EXPECT_EQ(fresh.at(13).tamanno, 150);
}

TEST(ModelAlignment, CustomersGetTheShipmentTemplateAndLoseStaffAlerts)
{
    // The customer table has neither spelling of "AlertasRec", so both rows are dropped.
    // "ConexionChat" is in the table and keeps its "False".
    const std::vector<FilaVar> customer = {row(QStringLiteral("AlertasRec"), QStringLiteral("True")),
                                           row(QStringLiteral("ConexionChat"), QStringLiteral("False")),
                                           row(QStringLiteral("alertasrec"), QStringLiteral("True"))};
    const auto alignment = ModelAlignment::compute(customer, ModelosConfUsuarioCli);
    // Dropped rows still have their entry, an empty one, so the positions keep matching those of
    // the stored rows.
    ASSERT_EQ(alignment.existing.size(), 3u);
    EXPECT_FALSE(alignment.existing[0]);
    ASSERT_TRUE(alignment.existing[1]);
    EXPECT_EQ(alignment.existing[1]->valor, QStringLiteral("False"));
    EXPECT_FALSE(alignment.existing[2]);
    // One kept row and five added ones make up the 6 rows of the customer table.
    EXPECT_EQ(names(alignment.result()),
              (QStringList{QStringLiteral("ConexionChat"), QStringLiteral("CargaPrefVenAut"), QStringLiteral("ColorCampoFoco"),
                           QStringLiteral("PlantGrabEnvDef"), QStringLiteral("EmailConfAcc"), QStringLiteral("RecDatosAcc")}));
    const auto plantilla = alignment.result().at(3);
    EXPECT_EQ(plantilla.valor, QStringLiteral("0"));
    EXPECT_EQ(plantilla.tipo, QStringLiteral("E"));

    const auto staff = ModelAlignment::compute({}, ModelosConfUsuarioAge).result();
    EXPECT_FALSE(names(staff).contains(QStringLiteral("PlantGrabEnvDef")));
    // Feeds the customer's result into the staff table, as when a user changes from one kind to
    // the other. The shipment template is unknown there and disappears, and the missing staff rows
    // bring the total to the table's 16.
    const auto staffFromCustomer = ModelAlignment::compute(alignment.result(), ModelosConfUsuarioAge).result();
    EXPECT_FALSE(names(staffFromCustomer).contains(QStringLiteral("PlantGrabEnvDef")));
    EXPECT_EQ(staffFromCustomer.size(), 16u);
}

TEST(ModelAlignment, ANameTheModelListsTwiceGetsOneRow)
{
    // The 298 rows of the table collapse to its 294 distinct names, so "CliIncDesPudo", listed
    // three times, yields one row.
    const auto rows = ModelAlignment::compute({}, ModelosVarGen).result();
    EXPECT_EQ(rows.size(), 294u);
    EXPECT_EQ(names(rows).count(QStringLiteral("CliIncDesPudo")), 1);

    // A stored row stands for each listing of its name in the model. "TotalIncDesPudo" is listed
    // twice and stored once, so it is not added again and 294 - 1 = 293 rows remain to be added.
    const auto kept = ModelAlignment::compute({row(QStringLiteral("TotalIncDesPudo"), QStringLiteral("7"))}, ModelosVarGen);
    EXPECT_EQ(kept.added.size(), 293u);
    EXPECT_FALSE(names(kept.added).contains(QStringLiteral("TotalIncDesPudo")));
}
