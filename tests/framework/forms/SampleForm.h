/*
 * Gives the form tests a known session and a sample window to work on. The fixture sets the login,
 * the working folder and a profile table in memory, and restores the session when it ends. The
 * sample form builds its controls in code, fills a table with four rows and overrides the
 * creation, display, key help and rights steps of TfFormBase. The two meet in the profile table:
 * rights added with addRight before the form checks them decide whether its write button is
 * enabled.
 */
#pragma once

#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbvisual.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"
#include "tests/support/SessionValues.h"
#include "tests/support/TempDir.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using widgets::barItem;

// Puts back every session value and setting the forms tests change, and the forms' profile table.
struct SessionValues : testsupport::SessionValues {
    // Runs before the base class destructor. The profile table is set through a static function,
    // so without this the forms would go on pointing to a table that belonged to a finished test.
    ~SessionValues() { TfFormBase::setTablaPerfiles(nullptr); }
};

// A staff login of agency 000123 and user ANA on a temporary working folder, with a profile
// table of its own.
class FormsTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so saved exists before the session values
    // are changed.
    FormsTest()
    {
        // Points the application at the temporary folder, so the files a form writes there stay
        // out of the real one.
        setDirectorioAplicacion(dir.path());
        SesionActiva.TipoLogin = 0;
        SesionActiva.CodAgencia = QStringLiteral("000123");
        SesionActiva.CodUsuario = QStringLiteral("ANA");
        SesionActiva.BaseDatosActiva = QStringLiteral("ACTUAL");
        SesionActiva.ServidorBaseDatos = QStringLiteral("ACTUAL");
        SesionActiva.CargaPreferenciasAuto = false;
        perfiles.setObjectName(QStringLiteral("tbPerfiles"));
        perfiles.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_NOM_MENU t50; V_TIPO t2")));
        // The rows are added by the tests themselves, so nothing is fetched when the table opens.
        perfiles.setFetchEnabled(false);
        perfiles.setLogChanges(false);
        perfiles.open();
        // Hands over a pointer to the member table, so rights added afterwards are seen by forms
        // that look them up later.
        TfFormBase::setTablaPerfiles(&perfiles);
    }

    // Grants a right to a menu entry. The entry must match the menu name of the form under test,
    // and the row has to exist before the form checks its rights.
    void addRight(const QString& menu, const QString& right)
    {
        perfiles.append();
        perfiles.setValue(QStringLiteral("V_NOM_MENU"), menu);
        perfiles.setValue(QStringLiteral("V_TIPO"), right);
        perfiles.post();
    }

    // Declared first, so it is built before the other members and destroyed after them.
    SessionValues saved;
    testsupport::TempDir dir;
    dataset::MemTable perfiles;
};

// A descendant as the feature windows write them: controls with their names and Tags, its key
// help, and a write command enabled by the profile rights.
class TfMuestra : public TfFormBase {
public:
    // Data first, then the controls, then the layout. The table is opened and filled before the
    // views are attached to it.
    explicit TfMuestra(QWidget* parent = nullptr) : TfFormBase(parent)
    {
        setObjectName(QStringLiteral("fMuestra"));
        setWindowTitle(QStringLiteral("Envíos pendientes"));
        tbDatos.setObjectName(QStringLiteral("tbDatos"));
        tbDatos.setFields(dataset::FieldDefParser::parse(
            QStringLiteral("V_ALBARAN t16; V_NOM_DES t40; F_IMPORTE r; F_PORC r; I_BULTOS i; D_FECHA dt")));
        tbDatos.setFetchEnabled(false);
        tbDatos.setLogChanges(false);
        tbDatos.open();
        // The values are chosen to differ in size and decimals, and one row has 0 packages. The
        // amounts add up to 2408.65, which is what the footer sum gives with the four rows in
        // view.
        const struct {
            const char* albaran;
            const char* nombre;
            double importe;
            double porc;
            int bultos;
        } rows[] = {{"0001200000000001", "Talleres Ribera", 12.5, 21, 2},
                    {"0001200000000002", "Farmacia Luz", 830.4, 10, 1},
                    {"0001200000000003", "Librería Sol", 45, 4, 0},
                    {"0001200000000004", "Bodegas Arán", 1520.75, 21, 12}};
        for (const auto& r : rows) {
            tbDatos.append();
            tbDatos.setValue(QStringLiteral("V_ALBARAN"), QString::fromLatin1(r.albaran));
            // Read as UTF-8 because the names have accents; the digits of the albaran are plain
            // ASCII.
            tbDatos.setValue(QStringLiteral("V_NOM_DES"), QString::fromUtf8(r.nombre));
            tbDatos.setValue(QStringLiteral("F_IMPORTE"), r.importe);
            tbDatos.setValue(QStringLiteral("F_PORC"), r.porc);
            tbDatos.setValue(QStringLiteral("I_BULTOS"), r.bultos);
            // The same date and time in the four rows, so this column cannot tell them apart or
            // put them in order.
            tbDatos.setValue(QStringLiteral("D_FECHA"), core::DateTime(46007.5));
            tbDatos.post();
        }

        auto* client = new QWidget(this);
        client->setObjectName(QStringLiteral("pnlCliente"));
        auto* grid = new QGridLayout(client);
        edNombre = new widgets::TextEdit(client);
        edNombre->setObjectName(QStringLiteral("edNombre"));
        edFecha = new widgets::DateEdit(client);
        edFecha->setObjectName(QStringLiteral("edFecha"));
        edFechaHora = new widgets::DateEdit(client);
        edFechaHora->setObjectName(QStringLiteral("edFechaHora"));
        // The project's own widgets carry their Tag through setTag. The plain Qt buttons and
        // labels below have no such method and use a dynamic property called "Tag" instead.
        edFechaHora->setTag(10);
        edHora = new widgets::TimeEdit(client);
        edHora->setObjectName(QStringLiteral("edHora"));
        edReal = new widgets::CurrencyEdit(client);
        edReal->setObjectName(QStringLiteral("edReal"));
        edReal->setTag(2);
        edFactu = new widgets::CurrencyEdit(client);
        edFactu->setObjectName(QStringLiteral("edFactu"));
        edFactu->setTag(9);
        // Sets a display format by hand on an edit that also has a Tag, unlike edReal, which has
        // the Tag alone.
        edFactu->setDisplayFormat(QStringLiteral("0.0"));
        bbtnGrabar = new QPushButton(QStringLiteral("Grabar"), client);
        bbtnGrabar->setObjectName(QStringLiteral("bbtnGrabar"));
        bbtnGrabar->setProperty("Tag", 5);
        bbtnSalir = new QPushButton(QStringLiteral("Salir"), client);
        bbtnSalir->setObjectName(QStringLiteral("bbtnSalir"));
        imAyuda = new QLabel(client);
        imAyuda->setObjectName(QStringLiteral("imAyuda"));
        imAyuda->setProperty("Tag", 108);
        imSinAyuda = new QLabel(client);
        imSinAyuda->setObjectName(QStringLiteral("imSinAyuda"));
        imSinAyuda->setProperty("Tag", 130);
        imPropia = new QLabel(QStringLiteral("propia"), client);
        imPropia->setObjectName(QStringLiteral("imPropia"));
        imPropia->setProperty("Tag", 101);
        // Marks the label as having a click handler of its own, which sets it apart from imAyuda
        // and imSinAyuda; they carry a Tag but not this mark.
        imPropia->setProperty(TfFormBase::OwnClickHandlerProperty, true);
        clbEstados = new widgets::CheckList(client);
        clbEstados->setObjectName(QStringLiteral("clbEstados"));
        // An item takes its code, its text and whether it starts checked: here 001 is checked and
        // 002 is not.
        clbEstados->addItem(QStringLiteral("001"), QStringLiteral("001 - En reparto"), true);
        clbEstados->addItem(QStringLiteral("002"), QStringLiteral("002 - Entregado"), false);

        grdDatos = new widgets::Grid(client);
        grdDatos->setObjectName(QStringLiteral("grdDatos"));
        // Has no parent when created; addLevel attaches it to its grid once the columns are in
        // place.
        vista = new widgets::GridTableView;
        vista->setObjectName(QStringLiteral("grdDatosDBTableView1"));
        vista->setTable(&tbDatos);
        vista->addColumn(QStringLiteral("grdDatosV_ALBARAN"), QStringLiteral("V_ALBARAN"), QStringLiteral("Albarán"));
        vista->addColumn(QStringLiteral("grdDatosV_NOM_DES"), QStringLiteral("V_NOM_DES"), QStringLiteral("Destinatario"));
        vista->addColumn(QStringLiteral("grdDatosF_IMPORTE"), QStringLiteral("F_IMPORTE"), QStringLiteral("Importe"), 1);
        vista->addColumn(QStringLiteral("grdDatosF_PORC"), QStringLiteral("F_PORC"), QStringLiteral("IVA"), 2);
        vista->addColumn(QStringLiteral("grdDatosI_BULTOS"), QStringLiteral("I_BULTOS"), QStringLiteral("Bultos"), 4);
        vista->setFilterRowVisible(true);
        vista->setFooterVisible(true);
        // Comes after the columns are added, since the column is looked up by its field.
        vista->setFooterSummary(vista->columnByField(QStringLiteral("F_IMPORTE")), widgets::SummaryKind::Sum);
        grdDatos->addLevel(vista, QStringLiteral("grdDatosLevel1"));

        grdOtra = new widgets::Grid(client);
        grdOtra->setObjectName(QStringLiteral("grdOtra"));
        // Together with its single column, this Tag is what distinguishes the second grid from
        // grdDatos, whose Tag is left alone.
        grdOtra->setTag(1);
        vistaOtra = new widgets::GridTableView;
        vistaOtra->setObjectName(QStringLiteral("grdOtraDBTableView1"));
        // Both views show the same table, so a change to its rows reaches the two grids.
        vistaOtra->setTable(&tbDatos);
        vistaOtra->addColumn(QStringLiteral("grdOtraV_ALBARAN"), QStringLiteral("V_ALBARAN"), QStringLiteral("Albarán"));
        grdOtra->addLevel(vistaOtra, QStringLiteral("grdOtraLevel1"));

        grid->addWidget(new QLabel(QStringLiteral("Destinatario"), client), 0, 0);
        grid->addWidget(edNombre, 0, 1);
        grid->addWidget(imAyuda, 0, 2);
        grid->addWidget(new QLabel(QStringLiteral("Fecha"), client), 1, 0);
        grid->addWidget(edFecha, 1, 1);
        grid->addWidget(edFechaHora, 1, 2);
        grid->addWidget(edHora, 1, 3);
        grid->addWidget(edReal, 2, 1);
        grid->addWidget(edFactu, 2, 2);
        grid->addWidget(imSinAyuda, 2, 3);
        grid->addWidget(imPropia, 2, 4);
        // The list takes columns 0 and 1 and the second grid columns 2 to 4, so together they fill
        // the five columns that the main grid spans below.
        grid->addWidget(clbEstados, 3, 0, 1, 2);
        grid->addWidget(grdOtra, 3, 2, 1, 3);
        grid->addWidget(grdDatos, 4, 0, 1, 5);
        grid->addWidget(bbtnGrabar, 5, 3);
        grid->addWidget(bbtnSalir, 5, 4);
        clbEstados->setMaximumHeight(70);
        grdOtra->setMaximumHeight(90);
        // Row 4 holds the main grid, which takes the spare height; the two controls in the row
        // above have a maximum height.
        grid->setRowStretch(4, 1);
        // Done last, when the content widget already has its controls and layout.
        setContenido(client);
    }

    using TfFormBase::DerechoPerfil;

    // Declared in the form so that each sample window has its own rows and a test can change them
    // freely.
    dataset::MemTable tbDatos;
    widgets::TextEdit* edNombre;
    widgets::DateEdit* edFecha;
    widgets::DateEdit* edFechaHora;
    widgets::TimeEdit* edHora;
    widgets::CurrencyEdit* edReal;
    widgets::CurrencyEdit* edFactu;
    QPushButton* bbtnGrabar;
    QPushButton* bbtnSalir;
    QLabel* imAyuda;
    QLabel* imSinAyuda;
    QLabel* imPropia;
    widgets::CheckList* clbEstados;
    widgets::Grid* grdDatos;
    widgets::GridTableView* vista;
    widgets::Grid* grdOtra;
    widgets::GridTableView* vistaOtra;
    // Counts the calls to FormCreate, so a test can check how often it ran; shows does the same
    // for FormShow.
    int creates = 0;
    int shows = 0;

protected:
    void FormCreate() override
    {
        // The base class step runs first, and the count goes up once it has returned.
        TfFormBase::FormCreate();
        ++creates;
    }
    void FormShow() override
    {
        TfFormBase::FormShow();
        ++shows;
    }
    void CargaAyudasTeclado() override
    {
        // The base class loads its help first, so the texts set below are added to it or replace
        // it.
        TfFormBase::CargaAyudasTeclado();
        setAyudaTeclado(edNombre, QStringLiteral("[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"));
        setAyudaTeclado(edFecha, QStringLiteral("[F3] Calendario"));
        // Help can belong to a grid column as well as to a control; the column is found by its
        // field, which the constructor has already added.
        setAyudaTeclado(vista->columnByField(QStringLiteral("V_NOM_DES")), QStringLiteral("[Intro] Abre el envío"));
    }
    void CompruebaPermisos() override
    {
        TfFormBase::CompruebaPermisos();
        // Needs a profile and the right "LE" in it. The right is not asked for when there is no
        // profile, and a profile with another right, or with none, leaves the button disabled.
        bbtnGrabar->setEnabled(TienePerfil() && DerechoPerfil() == QStringLiteral("LE"));
    }
};
