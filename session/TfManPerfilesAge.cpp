/*
 * Lists the access profiles of branches, opens their editor and prints which menu options each
 * profile grants. The constructor settles which tables to work on and adds two print buttons, both
 * of which end in imprimePermisos. That method completes the stored permissions with the menu's
 * entries, copies them to a second table made for the report, and prints. The delete button
 * follows the focused row and is worked out again after each step that could change it.
 */
#include "session/TfManPerfilesAge.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "session/ProfileRights.h"
#include "session/TfEdPerfilesAge.h"

#include <QtGui/QAction>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;

// Passes an empty set, so the tables are taken from the data modules where these exist.
TfManPerfilesAge::TfManPerfilesAge(QWidget* parent) : TfManPerfilesAge(Tablas(), parent)
{
}

TfManPerfilesAge::TfManPerfilesAge(const Tablas& tablas, QWidget* parent) : TfManBase(parent), m_tablas(tablas)
{
    setObjectName(u"fManPerfilesAge"_s);
    setWindowTitle(u"Mantenimiento de perfiles de acceso agencias"_s);
    // Tables given by the caller win; only the gaps are filled from the global modules. Without a
    // module the pointer stays null, which is why the grid is connected only when there is a
    // profiles table.
    if (fcdmMantenimientos) {
        if (!m_tablas.perfiles)
            m_tablas.perfiles = &fcdmMantenimientos->tbAccPerfilesAge;
        if (!m_tablas.opciones)
            m_tablas.opciones = &fcdmMantenimientos->tbAccPerfilesAgeD;
        if (!m_tablas.avanzados)
            m_tablas.avanzados = &fcdmMantenimientos->tbAccPerfilesAgeAv;
    }
    if (fcdmConsultas) {
        if (!m_tablas.consulta)
            m_tablas.consulta = &fcdmConsultas->tbConsPermisosOpc;
        if (!m_tablas.impresion)
            m_tablas.impresion = &fcdmConsultas->tbImprPermisosOpc;
    }
    if (m_tablas.perfiles)
        grdManBaseDatosVista()->setTable(m_tablas.perfiles);
    // Kept as a function so that the filling of the report table in imprimePermisos stays separate
    // from the printing itself.
    m_imprime = [] { ImprimeInforme(u"ConsPermOpc"_s, nullptr, 0, false, true, false, false); };

    QToolBar* barra = barmngManBase()->bar(u"barBotones"_s);
    const std::pair<const char*, QString> impresiones[] = {
        {"bbtnImprPermisosOpc", u"Imprimir permisos por opción"_s},
        {"bbtnImprPermisosOpcSel", u"Imprimir permisos por opción de perfiles seleccionados"_s}};
    for (const auto& [nombre, caption] : impresiones) {
        auto* accion = new QAction(caption, this);
        accion->setObjectName(QLatin1StringView(nombre));
        // Both actions go in before the refresh button, in list order: all profiles, selected
        // profiles, refresh. The object names set here are what findChild looks for below.
        barra->insertAction(boton(u"bbtnRefrescar"_s), accion);
    }
    connect(findChild<QAction*>(u"bbtnImprPermisosOpc"_s), &QAction::triggered, this,
            [this] { EjecutaComando([this] { bbtnImprPermisosOpcClick(); }); });
    connect(findChild<QAction*>(u"bbtnImprPermisosOpcSel"_s), &QAction::triggered, this,
            [this] { EjecutaComando([this] { bbtnImprPermisosOpcSelClick(); }); });
    setImprime([this] { bbtnImprimirClick(); });

    // Runs each time an editor is needed, so it uses the tables and menus held at that moment and
    // not those at construction. The menus are given to the editor before Crea.
    setClaseEdForm([this](QWidget* owner) -> EditDialog* {
        auto* editor = new TfEdPerfilesAge(*m_tablas.opciones, *m_tablas.avanzados, owner);
        editor->setMenuPrincipal(m_menu);
        editor->setMenuExcepciones(m_excepciones);
        editor->Crea();
        return editor;
    });
}

TfManPerfilesAge::~TfManPerfilesAge() = default;

void TfManPerfilesAge::FormCreate()
{
    TfManBase::FormCreate();
    widgets::GridTableView* vista = grdManBaseDatosVista();
    // The columns are added only once; V_DES stands for the whole set. I_ID is hidden but needed,
    // because printing the selection reads the profile ids from it.
    if (vista->columnByField(u"V_DES"_s) == nullptr) {
        vista->addColumn(u"grdManBaseDatosI_ID"_s, u"I_ID"_s)->setVisible(false);
        vista->addColumn(u"grdManBaseDatosV_COD_AGE"_s, u"V_COD_AGE"_s)->setVisible(false);
        vista->addColumn(u"grdManBaseDatosV_DES"_s, u"V_DES"_s, u"Descripción"_s);
        vista->addColumn(u"grdManBaseDatosCV_CREADO_POR"_s, u"CV_CREADO_POR"_s, u"Creado por"_s);
    }
    connect(vista, &widgets::GridTableView::focusedRowChanged, this, [this] { grdManBaseDatosFocusedRecordChanged(); });
}

void TfManPerfilesAge::FormShow()
{
    TfManBase::FormShow();
    // Called directly as well, since the row focused at opening need not have raised a change
    // signal.
    grdManBaseDatosFocusedRecordChanged();
}

void TfManPerfilesAge::CompruebaPermisos()
{
    TfManBase::CompruebaPermisos();
    // Must follow the base, whose rights check could otherwise leave the delete button in a state
    // that ignores the focused row.
    grdManBaseDatosFocusedRecordChanged();
}

void TfManPerfilesAge::grdManBaseDatosFocusedRecordChanged()
{
    if (!TienePerfil() || !tabla() || !tabla()->isActive())
        return;
    // A branch code of exactly one space marks a general profile, which cannot be deleted here.
    // With the right "LE", a row with code "001" enables the button and one with " " disables it;
    // with any other right it is disabled for both.
    const bool general = tabla()->value(u"V_COD_AGE"_s).toString() == u" "_s;
    boton(u"bbtnBorrar"_s)->setEnabled(DerechoPerfil() == u"LE"_s && !general);
}

void TfManPerfilesAge::bbtnImprimirClick()
{
    ImprimeInforme(u"MantPerfAgeCli"_s, grdManBaseDatosVista(), 0, false, true, false, true);
}

void TfManPerfilesAge::bbtnImprPermisosOpcClick()
{
    // An empty list means all the profiles in the table.
    imprimePermisos({});
}

void TfManPerfilesAge::bbtnImprPermisosOpcSelClick()
{
    QList<int> perfiles;
    const widgets::GridColumn* id = grdManBaseDatosVista()->columnByField(u"I_ID"_s);
    // With no row selected the list stays empty, and imprimePermisos then takes all profiles.
    for (int fila : grdManBaseDatosVista()->selectedRows())
        perfiles.append(grdManBaseDatosVista()->cellValue(fila, id).toInt());
    imprimePermisos(perfiles);
}

void TfManPerfilesAge::imprimePermisos(const QList<int>& seleccionados)
{
    dataset::MemTable& consulta = *m_tablas.consulta;
    dataset::MemTable& impresion = *m_tablas.impresion;
    dataset::MemTable& perfiles = *tabla();
    // The list shows the session's branch: the report takes the same one.
    if (!consulta.isActive()) {
        consulta.setParam(u"AddSQL"_s, ProfileRights::permissionsQuery(SesionActiva.TipoUsuario, SesionActiva.CodAgencia, seleccionados));
        consulta.open();
    }
    // The map leads from an entry's internal name, as stored in the permissions, to the path the
    // report shows.
    const QList<ProfileRights::MenuEntry> entradas = ProfileRights::menuEntries(m_menu);
    QHash<QString, QString> rutas;
    for (const ProfileRights::MenuEntry& e : entradas)
        rutas.insert(e.name, e.path);
    QList<int> ids = seleccionados;
    if (ids.isEmpty())
        for (int i = 0; i < perfiles.recordCount(); ++i)
            ids.append(perfiles.valueAt(i, perfiles.fieldIndex(u"I_ID"_s)).toInt());
    {
        // Entries that the menu no longer has go first; then each missing pair of profile and
        // entry gets a row with no V_TIPO. With 2 profiles, 3 entries and 4 pairs stored, 2 rows
        // are added, so the report also shows options without a stored permission.
        const dataset::FrozenControls congelada(consulta);
        ProfileRights::dropRemovedEntries(consulta, entradas);
        for (const ProfileRights::MenuEntry& e : entradas)
            for (int id : std::as_const(ids))
                if (!consulta.find(u"I_ID_PERF;V_NOM_MENU"_s, {id, e.name})) {
                    consulta.append();
                    consulta.setValue(u"I_ID_PERF"_s, id);
                    consulta.setValue(u"V_NOM_MENU"_s, e.name);
                    consulta.post();
                }
    }
    {
        const dataset::FrozenControls congelada(impresion);
        if (!impresion.isActive())
            impresion.open();
        // Removes the rows of the previous print, one by one from the first.
        impresion.first();
        while (!impresion.isEmpty())
            impresion.deleteRecord();
        for (int i = 0; i < consulta.recordCount(); ++i) {
            const int id = consulta.valueAt(i, consulta.fieldIndex(u"I_ID_PERF"_s)).toInt();
            const QString nombre = consulta.valueAt(i, consulta.fieldIndex(u"V_NOM_MENU"_s)).toString();
            impresion.append();
            impresion.setValue(u"I_ID_PERF"_s, id);
            impresion.setValue(u"V_TIPO"_s, consulta.valueAt(i, consulta.fieldIndex(u"V_TIPO"_s)));
            impresion.setValue(u"V_DES_PERF"_s, perfiles.lookup(u"I_ID"_s, {id}, u"V_DES"_s));
            // The report's V_NOM_MENU receives the path, not the name, so that the index set below
            // sorts by place in the menu and, within an option, by profile description.
            impresion.setValue(u"V_NOM_MENU"_s, rutas.value(nombre));
            impresion.post();
        }
        impresion.setIndexFieldNames(u"V_NOM_MENU;V_DES_PERF"_s);
    }
    m_imprime();
    // Closing makes the next print query again with its own selection; a table still open would be
    // used as it is.
    consulta.close();
}
