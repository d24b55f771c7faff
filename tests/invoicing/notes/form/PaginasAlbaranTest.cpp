#include "invoicing/notes/form/PaginaAlbaran.h"
#include "invoicing/notes/form/PaginasDatosAlbaran.h"

#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/CampoCodigo.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/form/DescripcionesAlbaran.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/TextEdit.h"
#include "tests/invoicing/notes/form/PaginasAlbaranSinHost.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// The toolbar by the profile's rights, the editing state and the mode: "LE" alone leaves "Borrar"
// disabled, "SL" leaves nothing enabled; editing enables only "Grabar" and "Cancelar"; the print
// buttons, which have no action, stay disabled whatever their rule says.
TEST(PaginasAlbaran, TheToolbarFollowsRightsStateAndMode)
{
    using M = AlbaranMostrado::TModoDatos;
    struct Caso {
        const char* nombre;
        bool puedeEditar, puedeBorrar, editando;
        M modo;
        QStringList habilitados;
        bool reglaGrabarImpr;
    };
    const Caso casos[]{
        {"LE sin BorraAlbaran", true, false, false, M::modEdicion, {u"tbtnNuevo"_s, u"tbtnNuevoUrbano"_s, u"tbtnEditar"_s}, false},
        {"LE con BorraAlbaran", true, true, false, M::modEdicion,
         {u"tbtnNuevo"_s, u"tbtnNuevoUrbano"_s, u"tbtnEditar"_s, u"tbtnBorrar"_s}, false},
        {"SL", false, true, false, M::modEdicion, {}, false},
        {"editando", true, true, true, M::modEdicion, {u"tbtnGrabar"_s, u"tbtnCancelar"_s}, true},
        {"insertando", true, true, true, M::modInsercion, {u"tbtnGrabar"_s, u"tbtnCancelar"_s}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PaginasAlbaranSolas p;
        p.modelo.setPuedeEditar(c.puedeEditar);
        p.modelo.setPuedeBorrar(c.puedeBorrar);
        p.modelo.setModoDatos(c.modo);
        p.modelo.setEditando(c.editando);
        p.reglas();
        QStringList habilitados;
        for (const QString& b : p.general->BotonesReglas())
            if (p.general->Boton(b)->isEnabled())
                habilitados << b;
        EXPECT_EQ(habilitados, c.habilitados);
        EXPECT_EQ(p.general->Regla(u"tbtnGrabarImpr"_s), c.reglaGrabarImpr);
        EXPECT_EQ(p.general->Regla(u"tbtnImprEtiqueta"_s), !c.editando);
        for (const char16_t* panel : {PaginaAlbaran::PanelFecha, PaginaAlbaran::PanelOri})
            EXPECT_EQ(p.general->findChild<QWidget*>(QString::fromUtf16(panel))->isEnabled(), c.editando);
        EXPECT_EQ(p.datos->Panel()->isEnabled(), c.editando);
        EXPECT_EQ(p.adicionales->Panel()->isEnabled(), c.editando);
    }
}

// A local note (sub-number "000") hides the print buttons, their separator, the article, the route
// and the data pages' contents; any other sub-number shows them.
TEST(PaginasAlbaran, ALocalNoteHidesWhatItHasNot)
{
    for (const QString& sub : {u"000"_s, u"001"_s, QString()}) {
        SCOPED_TRACE(sub.toStdString());
        PaginasAlbaranSolas p;
        p.subalbaran = sub;
        p.reglas();
        const bool visible = sub != u"000"_s;
        for (const QString& b : {u"tbtnImprEtiqueta"_s, u"tbtnImprAlbaran"_s, u"sepGrabar"_s, u"tbtnGrabarImpr"_s})
            EXPECT_EQ(p.general->Boton(b)->isVisible(), visible) << b.toStdString();
        for (CampoCodigo* c : {p.general->Articulo, p.general->Ruta})
            for (QWidget* w : c->controles())
                EXPECT_EQ(!w->isHidden(), visible) << w->objectName().toStdString();
        for (const QString& b : {u"tbtnNuevo"_s, u"tbtnGrabar"_s, u"tbtnCancelar"_s})
            EXPECT_TRUE(p.general->Boton(b)->isVisible()) << b.toStdString();
        EXPECT_EQ(!p.datos->Panel()->isHidden(), visible);
        EXPECT_EQ(!p.adicionales->Panel()->isHidden(), visible);
    }
}

// The captions the user reads: the pages, the toolbar in its order, and the print buttons' hint
// that they print nothing yet.
TEST(PaginasAlbaran, CaptionsAreTheSystems)
{
    PaginasAlbaranSolas p;
    EXPECT_EQ(p.paginas.tabText(0), u"&Albarán"_s);
    EXPECT_EQ(p.paginas.tabText(1), u"Datos del albarán"_s);
    EXPECT_EQ(p.paginas.tabText(2), u"Datos adicionales"_s);
    const std::pair<const char16_t*, QString> barra[]{{PaginaAlbaran::Nuevo, u"Nuevo albarán nacional/internacional"_s},
                                                      {PaginaAlbaran::NuevoUrbano, u"Nuevo albarán local"_s},
                                                      {PaginaAlbaran::Editar, u"Editar"_s},
                                                      {PaginaAlbaran::Borrar, u"Borrar"_s},
                                                      {PaginaAlbaran::ImprEtiqueta, u"Imprimir etiqueta"_s},
                                                      {PaginaAlbaran::ImprAlbaran, u"Imprimir albarán"_s},
                                                      {PaginaAlbaran::Grabar, u"Grabar"_s},
                                                      {PaginaAlbaran::GrabarImpr, u"Grabar e imprimir etiqueta"_s},
                                                      {PaginaAlbaran::Cancelar, u"Cancelar"_s},
                                                      {PaginaAlbaran::AvisosRem, u"Avisos al remitente"_s},
                                                      {PaginaAlbaran::AvisosDes, u"Avisos al destinatario"_s}};
    QStringList orden;
    for (const auto& [nombre, caption] : barra) {
        QAction* a = p.boton(nombre);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), caption);
        orden << QString::fromUtf16(nombre);
    }
    QStringList enBarra;
    for (QAction* a : p.general->findChild<QToolBar*>(QString::fromUtf16(PaginaAlbaran::Barra))->actions())
        if (!a->isSeparator())
            enBarra << a->objectName();
    EXPECT_EQ(enBarra, orden);
    for (const char16_t* imprime : {PaginaAlbaran::ImprEtiqueta, PaginaAlbaran::ImprAlbaran, PaginaAlbaran::GrabarImpr})
        EXPECT_EQ(p.boton(imprime)->toolTip(), p.boton(imprime)->text() + u" (todavía no imprime nada)"_s);
}

// The nine code boxes are named header fields bound to the note's codes, their ellipsis disabled.
TEST(PaginasAlbaran, TheNineCodeBoxesShowTheNotesCodes)
{
    PaginasAlbaranSolas p;
    const std::pair<CampoCodigo*, QString> campos[]{
        {p.general->AgenciaOrigen, u"V_COD_AGE_ORI"_s}, {p.general->AgenciaDestino, u"V_COD_AGE_DES"_s},
        {p.general->Articulo, u"V_COD_ARTI"_s},         {p.general->Cliente, u"V_COD_CLI"_s},
        {p.general->Departamento, u"V_COD_CLI_DEP"_s},  {p.datos->Pais, u"V_COD_PAIS"_s},
        {p.general->Repartidor, u"V_COD_REP"_s},        {p.general->Ruta, u"V_COD_RUTA"_s},
        {p.adicionales->SalidaRuta, u"V_COD_SAL_RUTA"_s}};
    dataset::MemTable& nota = p.sinc.tbAlbaranes;
    AbreTablaVacia(nota);
    nota.append();
    int codigo = 0;
    for (const auto& [campo, nombre] : campos)
        nota.setValue(nombre, QString::number(++codigo));
    codigo = 0;
    for (const auto& [campo, nombre] : campos) {
        SCOPED_TRACE(nombre.toStdString());
        EXPECT_TRUE(campo->codigo()->objectName().startsWith(u"bebdCod"_s));
        EXPECT_EQ(campo->codigo()->text(), QString::number(++codigo));
        ASSERT_FALSE(campo->codigo()->buttons().isEmpty());
        for (const widgets::ButtonEdit::Button& b : campo->codigo()->buttons())
            EXPECT_FALSE(b.action->isEnabled());
    }
}

// The sender's and recipient's address boxes, named as the address blocks take them, each bound to
// its column of the note and no longer than it, inside its side's panel; none offers a list yet.
TEST(PaginasAlbaran, TheAddressBoxesAreBoundToTheirColumnsAndBoundedByThem)
{
    struct Caso {
        const char* caja;
        const char* campo;
        int ancho;
    };
    const Caso casos[]{
        {"bebdNom", "V_NOM", 60}, {"cdbeTlf", "V_TLF", 15},  {"bebdCP", "V_CP", 5},   {"bebdPob", "V_POB", 60},
        {"cdbeTipoVia", "V_TIPO_VIA", 5}, {"bebdDir", "V_DIR", 60}, {"cdbeNum", "V_NUM", 10}, {"cdbePiso", "V_PISO", 5},
        {"bebdCodAge", "V_COD_AGE", 6},
    };
    PaginasAlbaranSolas p;
    dataset::MemTable& nota = p.notaEnEdicion();
    for (const auto& [lado, panel] : {std::pair{u"Ori"_s, u"pnAlbaranOrigenDatos"_s}, std::pair{u"Des"_s, u"pnAlbaranDestinoDatos"_s}}) {
        for (const Caso& c : casos) {
            const QString caja = QString::fromLatin1(c.caja) + lado;
            const QString campo = QString::fromLatin1(c.campo) + (lado == u"Ori" ? u"_ORI"_s : u"_DES"_s);
            SCOPED_TRACE(caja.toStdString());
            auto* e = p.control<QLineEdit>(caja);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->parentWidget()->objectName(), panel);
            EXPECT_EQ(e->parentWidget()->parentWidget()->parentWidget()->objectName(), u"pnAlbaranOri"_s);
            const QString largo(c.ancho + 5, u'7');
            nota.setValue(campo, largo.left(c.ancho));
            EXPECT_EQ(e->text(), largo.left(c.ancho));
            EXPECT_EQ(e->maxLength(), c.ancho);
            // Typed, it goes into its column, cut at the column's size.
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, largo);
            QTest::keyClick(e, Qt::Key_Tab);
            EXPECT_EQ(nota.value(campo).toString(), largo.left(c.ancho));
            if (auto* b = qobject_cast<widgets::ButtonEdit*>(e); b && !caja.startsWith(u"bebdCod")) {
                EXPECT_TRUE(b->buttons().isEmpty());
            }
        }
        EXPECT_TRUE(p.control(u"edCodPob"_s + lado)->isHidden());
    }
    // Each side's title strip has its notices button beside it, disabled until it has a dialog.
    for (const auto& [boton, texto] : {std::pair{u"bAvisosRem"_s, u"Avisos al remitente (todavía no se pueden editar)"_s},
                                       std::pair{u"bAvisosDes"_s, u"Avisos al destinatario (todavía no se pueden editar)"_s}}) {
        auto* b = p.control<QPushButton>(boton);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(b->toolTip(), texto);
    }
}

// The header's other boxes: date, reference, e-mail, mobile and contact bound to their columns.
TEST(PaginasAlbaran, TheHeaderBoxesAreBoundToTheirColumns)
{
    const std::tuple<const char16_t*, QString, QString, int> casos[]{
        {PaginaAlbaran::CajaReferencia, u"Ref."_s, u"V_REF"_s, 30},
        {PaginaAlbaran::CajaEmail, u"Email"_s, u"V_EMAIL"_s, 250},
        {PaginaAlbaran::CajaMovil, u"Tlf. móvil"_s, u"V_TLF_MOVIL"_s, 15},
        {PaginaAlbaran::CajaContacto, u"Pers. contacto"_s, u"V_PERS_CONTACTO"_s, 60}};
    PaginasAlbaranSolas p;
    dataset::MemTable& nota = p.notaEnEdicion();
    for (const auto& [nombre, caption, campo, ancho] : casos) {
        const QString caja = QString::fromUtf16(nombre);
        SCOPED_TRACE(caja.toStdString());
        auto* e = p.control<QLineEdit>(caja);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->parentWidget()->objectName(), u"pnAlbaranFecha"_s);
        EXPECT_EQ(p.control<QLabel>(u"lb"_s + caja.mid(4))->text(), caption);
        nota.setValue(campo, u"abc"_s);
        EXPECT_EQ(e->text(), u"abc"_s);
        EXPECT_EQ(e->maxLength(), ancho);
    }
    nota.setValue(u"D_FECHA"_s, core::DateTime::fromDate(QDate(2026, 12, 31)));
    EXPECT_TRUE(p.general->Fecha->dateText().contains(u"31"_s));
}

namespace {

// Spanish as the program runs, and the locale put back afterwards.
struct EnEspanol {
    EnEspanol() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    ~EnEspanol() { QLocale::setDefault(m_antes); }
    QLocale m_antes;
};

} // namespace

// "Datos del albarán": the flags with their captions on their columns, weights and sizes with two
// decimals and amounts in the currency, shown with the decimal comma and typed with it; whole
// packages only; the base, the total and the shipment code shown, never typed.
TEST(PaginasAlbaran, TheNotesDataAreItsColumnsInSpanishNumbers)
{
    const EnEspanol espanol;
    PaginasAlbaranSolas p;
    dataset::MemTable& nota = p.notaEnEdicion();
    p.paginas.setCurrentWidget(p.datos);
    const std::tuple<QString, QString, QString> marcas[]{
        {u"chbdbFactManRep"_s, u"Facturar man. rep."_s, u"B_FACT_MAN_REP"_s},
        {u"chbdbAcuse"_s, u"Acuse"_s, u"B_ACUSE"_s},
        {u"chbdbRetorno"_s, u"Retorno"_s, u"B_RETORNO"_s},
        {u"chbdbSabado"_s, u"Sábado"_s, u"B_SABADO"_s},
        {u"chbdbGestOri"_s, u"Gestión en origen"_s, u"B_GEST_ORI"_s},
        {u"chbdbGestDes"_s, u"Gestión en destino"_s, u"B_GEST_DES"_s},
        {u"chbdbFactAnticipo"_s, u"Facturar anticipo"_s, u"B_FACT_ANTICIPO"_s},
        {u"chbdbManipulacion"_s, u"Manipulación"_s, u"B_MANIPULACION"_s}};
    for (const auto& [nombre, caption, campo] : marcas) {
        SCOPED_TRACE(nombre.toStdString());
        auto* m = p.control<widgets::CheckBox>(nombre);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->text(), caption);
        EXPECT_EQ(m->parentWidget(), p.datos->Panel());
        nota.setValue(campo, false);
        m->setFocus();
        QTest::keyClick(m, Qt::Key_Space);
        EXPECT_TRUE(nota.value(campo).toBool());
    }
    const std::tuple<QString, QString, double, QString, QString, double> numeros[]{
        {u"cedbPesoReal"_s, u"F_PESO_REAL"_s, 12.5, u"12,50"_s, u"3,25"_s, 3.25},
        {u"cedbPesoVol"_s, u"F_PESO_VOL"_s, 0.333, u"0,33"_s, u"7,5"_s, 7.5},
        {u"cedbPesoFact"_s, u"F_PESO_FACT"_s, 4, u"4,00"_s, u"1,05"_s, 1.05},
        {u"cedbAlto"_s, u"F_ALTO"_s, 10.25, u"10,25"_s, u"20"_s, 20},
        {u"cedbAncho"_s, u"F_ANCHO"_s, 1, u"1,00"_s, u"0,5"_s, 0.5},
        {u"cedbLargo"_s, u"F_LARGO"_s, 99.99, u"99,99"_s, u"2,75"_s, 2.75},
        {u"cedbCobCli"_s, u"F_COB_CLI"_s, 5.5, u"5,50 €"_s, u"6,1"_s, 6.1},
        {u"cedbReembolso"_s, u"F_REEMBOLSO"_s, 120, u"120,00 €"_s, u"8,45"_s, 8.45},
        {u"cedbValor"_s, u"F_VALOR"_s, 0.1, u"0,10 €"_s, u"9"_s, 9},
        {u"cedbAnticipo"_s, u"F_ANTICIPO"_s, 3.456, u"3,46 €"_s, u"4,2"_s, 4.2}};
    for (const auto& [nombre, campo, valor, mostrado, tecleado, guardado] : numeros) {
        SCOPED_TRACE(nombre.toStdString());
        auto* e = p.control<widgets::CurrencyEdit>(nombre);
        ASSERT_NE(e, nullptr);
        nota.setValue(campo, valor);
        EXPECT_EQ(e->text(), mostrado);
        EXPECT_FALSE(e->text().contains(u'.'));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, tecleado);
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(nota.value(campo).toDouble(), guardado);
        EXPECT_FALSE(e->text().contains(u'.'));
    }
    for (const QString& n : {u"cedbBaseImp"_s, u"cedbTotal"_s, u"cdbeCodEnvio"_s}) {
        auto* e = p.control<QLineEdit>(n);
        ASSERT_NE(e, nullptr) << n.toStdString();
        EXPECT_TRUE(e->isReadOnly());
        EXPECT_EQ(e->focusPolicy(), Qt::NoFocus);
    }
    nota.setValue(u"F_TOTAL"_s, 15.2);
    EXPECT_EQ(p.control<QLineEdit>(u"cedbTotal"_s)->text(), u"15,20 €"_s);
    auto* paquetes = p.control<QLineEdit>(u"cdbePaq"_s);
    paquetes->setFocus();
    paquetes->selectAll();
    QTest::keyClicks(paquetes, u"3a,5"_s);
    QTest::keyClick(paquetes, Qt::Key_Return);
    EXPECT_EQ(nota.value(u"I_PAQ"_s).toInt(), 35);
    const std::pair<QString, QStringList> listas[]{{u"icbdbPortes"_s, {u"Debidos"_s, u"Pagados"_s}},
                                                   {u"icbdbCargosAduaneros"_s, {u"Cliente"_s, u"Destinatario"_s}},
                                                   {u"icbdbFranjaHoraria"_s, {QString(), u"Mañana"_s, u"Tarde"_s}}};
    for (const auto& [nombre, textos] : listas) {
        QStringList vistos;
        for (const widgets::ImageComboBox::Item& i : p.control<widgets::ImageComboBox>(nombre)->items())
            vistos << i.description;
        EXPECT_EQ(vistos, textos) << nombre.toStdString();
    }
    EXPECT_EQ(p.control<QLabel>(u"lbObs"_s)->text(), u"Obs."_s);
}

// "Datos adicionales": the route departure and the four custom fields and the fifth's box, bound.
TEST(PaginasAlbaran, TheAdditionalDataAreTheCustomFields)
{
    PaginasAlbaranSolas p;
    dataset::MemTable& nota = p.notaEnEdicion();
    p.paginas.setCurrentWidget(p.adicionales);
    const std::pair<QString, QString> campos[]{{u"cdbeCampo1"_s, u"V_CAMPO_1"_s}, {u"cdbeCampo2"_s, u"V_CAMPO_2"_s},
                                               {u"cdbeCampo3"_s, u"V_CAMPO_3"_s}};
    for (const auto& [nombre, campo] : campos) {
        nota.setValue(campo, nombre);
        auto* e = p.control<QLineEdit>(nombre);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->text(), nombre);
        EXPECT_EQ(e->maxLength(), 30);
        EXPECT_EQ(e->parentWidget(), p.adicionales->Panel());
    }
    nota.setValue(u"B_CAMPO_5"_s, true);
    EXPECT_TRUE(p.control<widgets::CheckBox>(u"chbdbCampo5"_s)->isChecked());
    QStringList titulos;
    for (QWidget* w : p.adicionales->TitulosCampos()) {
        ASSERT_NE(w, nullptr);
        titulos << w->property("text").toString();
    }
    EXPECT_EQ(titulos, (QStringList{u"Campo 1"_s, u"Campo 2"_s, u"Campo 3"_s, u"Campo 4"_s, u"Campo 5"_s}));
}

// The article's rules: its time window (B_HORARIO) and band (B_FRANJA_HORARIA) enable the times or
// the band by the box "Horario concertado", the disabled ones dropping their values while editing;
// an international article (I_TIPO 4) enables the country; an unknown one enables nothing.
TEST(PaginasAlbaran, TheArticleDecidesTheTimesTheBandAndTheCountry)
{
    struct Caso {
        const char* nombre;
        const char* articulo;
        bool conHoras;
        bool horario, marcado, horas, franja, pais;
        const char* franjaQueda;
        bool horasQuedan;
    };
    const Caso casos[]{
        {"band only, no times", "A1", false, false, false, false, true, false, "M", false},
        {"band only drops times", "A1", true, false, false, false, true, false, "M", false},
        {"window with times drops band", "A2", true, true, true, true, false, false, " ", true},
        {"window without times keeps band", "A2", false, true, false, false, true, false, "M", false},
        {"international, neither", "A4", true, false, false, false, false, true, " ", false},
        {"unknown article", "ZZ", true, false, false, false, false, false, " ", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PaginasAlbaranSolas p;
        DataModules::openLocal(p.sinc.tbConsArticulos,
                               {{{u"V_COD"_s, u"A1"_s}, {u"V_DES"_s, u"Franja"_s}, {u"I_TIPO"_s, 1}, {u"B_FRANJA_HORARIA"_s, true}, {u"B_HORARIO"_s, false}},
                                {{u"V_COD"_s, u"A2"_s}, {u"V_DES"_s, u"Ambos"_s}, {u"I_TIPO"_s, 1}, {u"B_FRANJA_HORARIA"_s, true}, {u"B_HORARIO"_s, true}},
                                {{u"V_COD"_s, u"A4"_s}, {u"V_DES"_s, u"Internacional"_s}, {u"I_TIPO"_s, 4}, {u"B_FRANJA_HORARIA"_s, false}, {u"B_HORARIO"_s, false}}});
        dataset::MemTable& nota = p.notaEnEdicion();
        nota.setValue(u"V_COD_ARTI"_s, QString::fromLatin1(c.articulo));
        nota.setValue(u"V_FRANJA_HORARIA"_s, u"M"_s);
        if (c.conHoras) {
            nota.setValue(u"SD_HORA_ALB_INI"_s, *core::DateTime::fromParts(1899, 12, 30, 9, 0));
            nota.setValue(u"SD_HORA_ALB_FIN"_s, *core::DateTime::fromParts(1899, 12, 30, 13, 0));
        }
        p.datos->HabilitaHorario();
        p.datos->HabilitaPais();
        EXPECT_EQ(p.datos->chbHorario->isEnabled(), c.horario);
        EXPECT_EQ(p.datos->chbHorario->isChecked(), c.marcado);
        EXPECT_EQ(p.control(u"cdbteHoraIni"_s)->isEnabled(), c.horas);
        EXPECT_EQ(p.control(u"cdbteHoraFin"_s)->isEnabled(), c.horas);
        EXPECT_EQ(p.control(u"lbHoraIni"_s)->isEnabled(), c.horas);
        EXPECT_EQ(p.datos->icbdbFranjaHoraria->isEnabled(), c.franja);
        EXPECT_EQ(p.control(u"lbFranjaHoraria"_s)->isEnabled(), c.franja);
        EXPECT_EQ(nota.value(u"V_FRANJA_HORARIA"_s).toString(), QString::fromLatin1(c.franjaQueda));
        EXPECT_EQ(!nota.value(u"SD_HORA_ALB_INI"_s).isNull(), c.horasQuedan);
        for (QWidget* w : p.datos->Pais->controles())
            EXPECT_EQ(w->isEnabled(), c.pais) << w->objectName().toStdString();
    }
    // Unchecking the window while editing drops both times and enables the band.
    PaginasAlbaranSolas p;
    DataModules::openLocal(p.sinc.tbConsArticulos, {{{u"V_COD"_s, u"A2"_s}, {u"B_FRANJA_HORARIA"_s, true}, {u"B_HORARIO"_s, true}}});
    dataset::MemTable& nota = p.notaEnEdicion();
    nota.setValue(u"V_COD_ARTI"_s, u"A2"_s);
    nota.setValue(u"SD_HORA_ALB_INI"_s, *core::DateTime::fromParts(1899, 12, 30, 9, 0));
    nota.setValue(u"SD_HORA_ALB_FIN"_s, *core::DateTime::fromParts(1899, 12, 30, 13, 0));
    p.datos->HabilitaHorario();
    ASSERT_TRUE(p.datos->chbHorario->isChecked());
    p.datos->chbHorario->click();
    EXPECT_TRUE(nota.value(u"SD_HORA_ALB_INI"_s).isNull());
    EXPECT_TRUE(nota.value(u"SD_HORA_ALB_FIN"_s).isNull());
    EXPECT_TRUE(p.datos->icbdbFranjaHoraria->isEnabled());
    p.datos->chbHorario->click();
    EXPECT_EQ(nota.value(u"V_FRANJA_HORARIA"_s).toString(), u" "_s);
    EXPECT_FALSE(p.datos->icbdbFranjaHoraria->isEnabled());
}

// The names beside the nine code boxes: shown from their lookups when the note is shown, emptied
// when it is closed, and the one of a code typed once it is left; an unknown code empties its name.
TEST(PaginasAlbaran, TheNamesBesideTheCodesComeFromTheirLookups)
{
    PaginasAlbaranSolas p;
    facturacion::DescripcionesAlbaran d(
        {p.general->Cliente, p.general->Departamento, p.general->Repartidor, p.general->Ruta, p.general->AgenciaOrigen,
         p.general->AgenciaDestino, p.general->Articulo, p.adicionales->SalidaRuta, p.datos->Pais},
        {p.sinc.tbConsClientes, p.dm.consultas.tbConsCliDep, p.sinc.tbConsRepartidores, p.sinc.tbConsRutas, p.dm.consultas.tbConsAgencias,
         p.sinc.tbConsArticulos, p.sinc.tbConsSalRuta, p.dm.consultas.tbConsPaises});
    struct Caso {
        CampoCodigo* campo;
        dataset::MemTable& tabla;
        QString campoNota, columna, codigo, nombre;
    };
    const Caso casos[]{
        {p.general->Cliente, p.sinc.tbConsClientes, u"V_COD_CLI"_s, u"V_NOM"_s, u"00001"_s, u"Cliente Uno"_s},
        {p.general->Departamento, p.dm.consultas.tbConsCliDep, u"V_COD_CLI_DEP"_s, u"V_NOM"_s, u"D1"_s, u"Compras"_s},
        {p.general->Repartidor, p.sinc.tbConsRepartidores, u"V_COD_REP"_s, u"V_NOM"_s, u"R0001"_s, u"Ana Ruiz"_s},
        {p.general->Ruta, p.sinc.tbConsRutas, u"V_COD_RUTA"_s, u"V_NOM"_s, u"R01"_s, u"Centro"_s},
        {p.general->AgenciaOrigen, p.dm.consultas.tbConsAgencias, u"V_COD_AGE_ORI"_s, u"V_NOM"_s, u"000001"_s, u"Madrid"_s},
        {p.general->AgenciaDestino, p.dm.consultas.tbConsAgencias, u"V_COD_AGE_DES"_s, u"V_NOM"_s, u"000002"_s, u"Sevilla"_s},
        {p.general->Articulo, p.sinc.tbConsArticulos, u"V_COD_ARTI"_s, u"V_DES"_s, u"A1"_s, u"Urgente"_s},
        {p.adicionales->SalidaRuta, p.sinc.tbConsSalRuta, u"V_COD_SAL_RUTA"_s, u"V_DES"_s, u"2"_s, u"Tarde"_s},
        {p.datos->Pais, p.dm.consultas.tbConsPaises, u"V_COD_PAIS"_s, u"V_NOM"_s, u"PT"_s, u"Portugal"_s}};
    QHash<dataset::MemTable*, QList<dataset::FieldValues>> filas;
    for (const Caso& c : casos)
        filas[&c.tabla].append({{u"V_COD"_s, c.codigo}, {c.columna, c.nombre}});
    for (auto i = filas.cbegin(); i != filas.cend(); ++i)
        DataModules::openLocal(*i.key(), i.value());
    dataset::MemTable& nota = p.notaEnEdicion();
    for (const Caso& c : casos)
        nota.setValue(c.campoNota, c.codigo);
    d.Muestra(false);
    for (const Caso& c : casos)
        EXPECT_EQ(c.campo->descripcion()->text(), c.nombre) << c.campoNota.toStdString();
    d.Muestra(true);
    for (const Caso& c : casos)
        EXPECT_TRUE(c.campo->descripcion()->text().isEmpty()) << c.campoNota.toStdString();
    QList<CampoCodigo*> tras;
    d.AlCambiar([&tras](CampoCodigo* c) { tras.append(c); });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campoNota.toStdString());
        p.paginas.setCurrentWidget(c.campo == p.adicionales->SalidaRuta ? static_cast<QWidget*>(p.adicionales)
                                   : c.campo == p.datos->Pais               ? static_cast<QWidget*>(p.datos)
                                                                            : static_cast<QWidget*>(p.general));
        c.campo->setHabilitado(true);
        widgets::ButtonEdit* e = c.campo->codigo();
        for (const auto& [tecleado, nombre] : {std::pair{u"9"_s, QString()}, std::pair{c.codigo, c.nombre}}) {
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, tecleado);
            QTest::keyClick(e, Qt::Key_Return);
            EXPECT_EQ(nota.value(c.campoNota).toString(), tecleado);
            EXPECT_EQ(c.campo->descripcion()->text(), nombre);
        }
    }
    EXPECT_EQ(tras.size(), 18);
}
