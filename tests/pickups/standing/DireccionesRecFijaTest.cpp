/*
 * Checks the sender and recipient part of a standing pickup: which controls a mode enables, which
 * branch each side shows, and what a change of country or origin branch writes to the row. The
 * fixture builds the controls, ties them to the tables of the current mode and counts the requests
 * to drop the courier. Tests load a row, then either leave a field or call the configuring methods
 * directly. A side's branch is either forced, meaning stored in the row, or derived from its
 * address and only displayed.
 */
#include "pickups/standing/DireccionesRecFija.h"

#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "tests/pickups/standing/RecFijaSinHost.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Lado = DireccionesRecFija::Lado;

namespace {

struct DireccionesRecFijaSolas : RecFijaSinHost {
    DireccionesRecFijaSolas()
    {
        // The counter and the pointer have default initializers, which run before this body, so
        // the callback starts counting from 0.
        direcciones = new DireccionesRecFija(ventana, recfija, fuente, {nullptr, nullptr, [this] { ++quitados; }, {}}, &ventana);
        direcciones->Crea(comandos);
        direcciones->AsignaTablas();
    }
    // The constructor assigned the tables for the mode of that moment, so a change of mode has to
    // assign them again. Call this before loading the row.
    void modo(TModoAperturaRecFijas m)
    {
        setModo(m);
        direcciones->AsignaTablas();
    }
    QLineEdit* edit(const QString& n) const { return qobject_cast<QLineEdit*>(direcciones->Control(n)); }
    void teclea(const QString& nombre, const QString& antes, const QString& texto)
    {
        ventana.setStrContenido(antes);
        edit(nombre)->setText(texto);
        // exited belongs to ButtonEdit, so the QLineEdit is cast once more; a plain line edit
        // would give null here.
        Q_EMIT qobject_cast<widgets::ButtonEdit*>(edit(nombre))->exited();
    }
    DireccionesRecFija* direcciones = nullptr;
    int quitados = 0;
};

} // namespace

TEST(DireccionesRecFija, TralvoKeepsTheRecipientAndCountryDisabledWhileEditingAndHidesTheNotices)
{
    for (const TModoAperturaRecFijas m : {moaRecFija, moaTralvoFijo}) {
        SCOPED_TRACE(m);
        DireccionesRecFijaSolas p;
        p.modo(m);
        // INT and a forced destination are the row values that open the country and the branch in
        // regular mode, which leaves the mode as the only reason for them to be disabled.
        p.edita({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_TIPO_SERV"_s, u"INT"_s}, {u"B_MOD_AGE_DES"_s, true}});
        const bool regular = m == moaRecFija;
        // The list comes from the class itself, so a recipient control added there is checked here
        // too, apart from the two names skipped below.
        for (const QString& n : DireccionesRecFija::ControlesDestinatario())
            if (n != u"lbCodAgeDes" && n != u"edCodAgeDes") {
                EXPECT_EQ(p.direcciones->Control(n)->isEnabled(), regular) << n.toStdString();
            }
        EXPECT_TRUE(p.direcciones->Control(u"bebdNomOri"_s)->isEnabled());
        // isVisibleTo answers as if ventana were shown, so the window can stay hidden; isVisible
        // would be false in both modes.
        EXPECT_EQ(p.direcciones->Control(u"bAvisosRem"_s)->isVisibleTo(&p.ventana), regular);
        EXPECT_EQ(p.direcciones->Control(u"bAvisosDes"_s)->isVisibleTo(&p.ventana), regular);
    }
}

TEST(DireccionesRecFija, AForcedSideShowsItsStoredBranchAnotherTheOneItsAddressGives)
{
    const struct {
        const char* nombre;
        bool forzada;
        bool almacenadaVisible;
        QString nombreAgencia;
    } casos[] = {
        {"forced", true, true, u"Agencia Norte"_s},
        {"derived", false, false, u"Agencia Sur"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        DireccionesRecFijaSolas p;
        p.edita({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_ORI"_s, u"000002"_s}, {u"B_MOD_AGE_ORI"_s, c.forzada}});
        // isVisible is true only when the ancestors are visible too, so the window has to be shown
        // first.
        p.ventana.show();
        // The derived branch 000012 differs from the stored 000002, so the name tells which was
        // used: Agencia Norte is the stored one, Agencia Sur the derived one.
        p.direcciones->setAgenciaDerivada(Lado::Origen, u"000012"_s);
        p.direcciones->MuestraAgencia(Lado::Origen);
        // Two boxes take turns: bebdCodAgeOri for the stored code and edCodAgeOriCan for the
        // derived one, never both at once.
        EXPECT_EQ(p.direcciones->Control(u"bebdCodAgeOri"_s)->isVisible(), c.almacenadaVisible);
        EXPECT_EQ(p.direcciones->Control(u"edCodAgeOriCan"_s)->isVisible(), !c.almacenadaVisible);
        EXPECT_EQ(p.edit(u"edCodAgeOri"_s)->text(), c.nombreAgencia);
        EXPECT_EQ(p.edit(u"edCodAgeOri"_s)->isEnabled(), c.forzada);
        EXPECT_EQ(p.valor(u"V_COD_AGE_ORI"_s), u"000002"_s) << "the stored branch is never the derived one";
    }
}

TEST(DireccionesRecFija, ACountryForcesTheDestinationToItsDistributingBranch)
{
    DireccionesRecFijaSolas p;
    // The destination starts as 000001 and not forced, so both the new branch and the flag must
    // come from the country typed below.
    p.edita({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_TIPO_SERV"_s, u"INT"_s}, {u"B_MOD_AGE_DES"_s, false}, {u"V_COD_AGE_DES"_s, u"000001"_s}});
    p.direcciones->ConfiguraPais();
    ASSERT_TRUE(p.edit(u"bebdCodPais"_s)->isEnabled());
    p.teclea(u"bebdCodPais"_s, QString(), u"PT"_s);
    EXPECT_EQ(p.valor(u"V_COD_AGE_DES"_s), u"000012"_s);
    EXPECT_TRUE(p.recfija.Tabla().value(u"B_MOD_AGE_DES"_s).toBool());
    EXPECT_EQ(p.edit(u"edCodAgeDes"_s)->text(), u"Agencia Sur"_s);
    // Writing the field directly does not go through the service type's control, so ConfiguraPais
    // is called by hand to apply the change.
    p.recfija.Tabla().setValue(u"V_COD_TIPO_SERV"_s, u"N24"_s);
    p.direcciones->ConfiguraPais();
    EXPECT_FALSE(p.edit(u"bebdCodPais"_s)->isEnabled());
    EXPECT_EQ(p.valor(u"V_COD_PAIS"_s), QString()) << "a national service empties the country";
}

TEST(DireccionesRecFija, ChangingTheOriginBranchOfAStoredRowDropsItsCourierOnly)
{
    const struct {
        const char* nombre;
        OperacionRecFija operacion;
        // The typed code is short: "2" is another branch than 000001, while "1" is the same one
        // once padded and must not drop the courier.
        QString repartidor, nueva;
        int quitados;
    } casos[] = {
        {"edited with a courier", OperacionRecFija::Edicion, u"R01"_s, u"2"_s, 1},
        {"the same branch", OperacionRecFija::Edicion, u"R01"_s, u"1"_s, 0},
        {"a new row", OperacionRecFija::Nueva, u"R01"_s, u"2"_s, 0},
        {"no courier", OperacionRecFija::Edicion, QString(), u"2"_s, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        DireccionesRecFijaSolas p;
        p.edita({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"B_MOD_AGE_ORI"_s, true}, {u"V_COD_REP"_s, c.repartidor}});
        // The row's fields are alike in the first and third cases; only the operation makes the
        // count 1 for a stored row and 0 for a new one.
        p.recfija.setOperacion(c.operacion);
        p.teclea(u"bebdCodAgeOri"_s, u"000001"_s, c.nueva);
        EXPECT_EQ(p.quitados, c.quitados);
    }
}
