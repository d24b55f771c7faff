/*
 * Pins down the contents and order of the fixed tables of message events, channels, recipients and
 * parameters. codigos() reduces a table to its codes, so that order and membership can be compared
 * as a plain list. The first test covers the event types and the list derived from them. The
 * second runs the same checks over a table of parameter lists and then looks at the order inside
 * some of them.
 */
#include "base/appMensPlantConsts.h"

#include <QtCore/QSet>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList codigos(const TArrayCodDes& filas)
{
    QStringList r;
    for (const TCodDes& f : filas)
        r.append(f.Codigo);
    return r;
}

} // namespace

TEST(appMensPlantConsts, TheEventListLeavesOutTheExcludedTypeAndEndsWithGeneral)
{
    const TArrayCodDes tipos = TiposMensaje();
    ASSERT_EQ(tipos.size(), 15);
    EXPECT_EQ(tipos[4], (TCodDes{u"IA"_s, u"Generación de incidencia de primer ausente"_s, true}));
    for (const TCodDes& t : tipos)
        EXPECT_EQ(t.Excluido, t.Codigo == u"IA") << t.Codigo.toStdString();

    const TArrayCodDes lista = ListaTiposMensaje();
    // Fifteen types less the excluded "IA" leave fourteen, and the added "G" brings the count back
    // to fifteen. "IA" stood at index 4, between "GI" and "RI".
    EXPECT_EQ(codigos(lista), (QStringList{u"AE"_s, u"ET"_s, u"EE"_s, u"GI"_s, u"RI"_s, u"R"_s, u"RD"_s, u"AR"_s, u"RF"_s, u"GIR"_s,
                                           u"RIR"_s, u"RR"_s, u"IRE"_s, u"IRR"_s, u"G"_s}));
    EXPECT_EQ(lista.last(), (TCodDes{u"G"_s, u"General"_s, false}));
    EXPECT_EQ(lista.first().Descripcion, u"Alta de envío"_s);

    EXPECT_EQ(ViasMensaje(), (TArrayCodDes{{u"S"_s, u"SMS"_s, false}, {u"E"_s, u"Email"_s, false}}));
    EXPECT_EQ(ReceptoresMensaje(), (TArrayCodDes{{u"R"_s, u"Remitente"_s, false}, {u"D"_s, u"Destinatario"_s, false}}));
}

TEST(appMensPlantConsts, EachParameterListHasItsSizeAndItsEventsBlocks)
{
    struct Caso {
        const char* nombre;
        // The lists come from functions without arguments that return by value, so a plain
        // function pointer lets one loop call them.
        TArrayCodDes (*lista)();
        int tamano;
    };
    const Caso casos[] = {
        {"AERem", ParamMensAERem, 43}, {"AEDes", ParamMensAEDes, 45}, {"ETRem", ParamMensETRem, 45}, {"ETDes", ParamMensETDes, 47},
        {"EE", ParamMensEE, 53},       {"GIRem", ParamMensGIRem, 50}, {"GIDes", ParamMensGIDes, 51}, {"IARem", ParamMensIARem, 49},
        {"IADes", ParamMensIADes, 51}, {"RI", ParamMensRI, 53},       {"RRem", ParamMensRRem, 45},   {"RDes", ParamMensRDes, 46},
        {"RDRem", ParamMensRDRem, 51}, {"RDDes", ParamMensRDDes, 52}, {"IRE", ParamMensIRE, 51},     {"Dev", ParamMensDev, 46},
        {"AR", ParamMensAR, 44},       {"RF", ParamMensRF, 52},       {"GIR", ParamMensGIR, 48},     {"RIR", ParamMensRIR, 52},
        {"RR", ParamMensRR, 43},       {"IRR", ParamMensIRR, 48},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const TArrayCodDes l = c.lista();
        EXPECT_EQ(l.size(), c.tamano);
        const QStringList n = codigos(l);
        EXPECT_EQ(QSet<QString>(n.begin(), n.end()).size(), n.size()) << "no parameter twice";
        EXPECT_EQ(n.first(), u"URLDETALLE"_s);
        // The match is on the whole name, so "RR" does not take in "RRem", nor "GIR" take in
        // "GIRem". The six lists named here carry RECOGIDA, and the others carry ALBARAN and
        // VOLUMEN instead.
        const bool recogida = QByteArrayList{"AR", "RF", "GIR", "RIR", "RR", "IRR"}.contains(c.nombre);
        EXPECT_EQ(n.contains(u"RECOGIDA"_s), recogida);
        EXPECT_EQ(n.contains(u"ALBARAN"_s), !recogida);
        EXPECT_EQ(n.contains(u"VOLUMEN"_s), !recogida);
        for (const TCodDes& p : l)
            EXPECT_FALSE(p.Descripcion.isEmpty()) << p.Codigo.toStdString();
    }

    // The shipment core in order, with the dates and the tails where the lists place them.
    const QStringList ae = codigos(ParamMensAEDes());
    EXPECT_EQ(ae.mid(0, 10), (QStringList{u"URLDETALLE"_s, u"AGECARGO"_s, u"RAZSOCAGECARGO"_s, u"TLFAGECARGO"_s, u"AGEORI"_s, u"ALBARAN"_s,
                                          u"AGEDES"_s, u"TLFAGEDES"_s, u"NOMAGEDES"_s, u"REMITENTE"_s}));
    EXPECT_EQ(ae.mid(ae.size() - 4), (QStringList{u"NOMCLI"_s, u"NOMDEP"_s, u"URLMODDEST"_s, u"PIN"_s}));
    const QStringList rd = codigos(ParamMensRDRem());
    // In AEDes REMITENTE stands at index 9. Here six address and contact entries of the AGEDES
    // group take 9 to 14, and REMITENTE follows at 15.
    EXPECT_EQ(rd.mid(9, 7), (QStringList{u"DIRAGEDES"_s, u"POBAGEDES"_s, u"PROVAGEDES"_s, u"CPAGEDES"_s, u"FAXAGEDES"_s, u"EMAILAGEDES"_s,
                                         u"REMITENTE"_s}));
    const QStringList ri = codigos(ParamMensRI());
    // The block is found by its first code and not by a fixed index, so entries added ahead of it
    // do not upset this order check.
    const qsizetype fec = ri.indexOf(u"FECSAL"_s);
    EXPECT_EQ(ri.mid(fec, 3), (QStringList{u"FECSAL"_s, u"FECENTR"_s, u"OBS"_s}));
    EXPECT_EQ(ri.mid(ri.indexOf(u"IMPORTE"_s) + 1, 6), (QStringList{u"FECINCI"_s, u"HORAINCI"_s, u"INCI"_s, u"OBSINCI"_s, u"FECRESINCI"_s,
                                                                     u"HORARESINCI"_s}));
    EXPECT_EQ(ri.mid(ri.size() - 2), (QStringList{u"ACTU"_s, u"DESACTU"_s}));
    const QStringList ar = codigos(ParamMensAR());
    EXPECT_EQ(ar.mid(4, 3), (QStringList{u"AGEORI"_s, u"TLFAGEORI"_s, u"RECOGIDA"_s}));
    // These two come in the opposite order to the tail of AEDes.
    EXPECT_EQ(ar.mid(ar.size() - 2), (QStringList{u"PIN"_s, u"URLMODDEST"_s}));
    EXPECT_EQ(ParamMensAERem()[5], (TCodDes{u"ALBARAN"_s, u"Albarán"_s, false}));
}
