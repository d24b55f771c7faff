#include "pickups/windows/TfRecogidasModifDest.h"

#include "data/TfcdmMantenimientos.h"
#include "base/appStrs.h"

using namespace Qt::Literals::StringLiterals;

namespace {

EntidadModificaciones tfRecogidasModifDestEntidad()
{
    return {
        u"Modificaciones de la recogida"_s,
        u"dsRecogidas"_s,
        {{u"gbValoresAnteriores"_s,
          u" Valores originales del envío antes de realizarse la primera modificación "_s,
          {{u"V_CP_ORI_ORIGINAL"_s, u"C.P."_s},
           {u"V_POB_ORI_ORIGINAL"_s, u"Población"_s},
           {u"V_DIR_ORI_ORIGINAL"_s, u"Dirección"_s},
           {u"V_TIPO_VIA_ORI_ORIGINAL"_s, u"Vía"_s},
           {u"V_NUM_ORI_ORIGINAL"_s, u"Nº"_s},
           {u"V_PISO_ORI_ORIGINAL"_s, u"Piso"_s},
           {u"D_FEC_REC_MOD_ORI"_s, u"Fecha de recogida"_s},
           {u"V_TLF_ORI_ORIGINAL"_s, u"Teléfono"_s},
           {u"V_PERS_CONTACTO_ORIGINAL"_s, u"Persona de contacto"_s}}},
         {u"gbValoresModRem"_s,
          u" Valores de la última modificación de remitente de la recogida "_s,
          {{u"D_FEC_REC_MOD_REM"_s, u"Fecha de recogida"_s},
           {u"V_PERS_CONTACTO_MOD_REM"_s, u"Persona de contacto"_s},
           {u"V_TIPO_VIA_ORI_MOD_REM"_s, u"Vía"_s},
           {u"V_NUM_ORI_MOD_REM"_s, u"Nº"_s},
           {u"V_PISO_ORI_MOD_REM"_s, u"Piso"_s},
           {u"V_DIR_ORI_MOD_REM"_s, u"Dirección"_s},
           {u"V_POB_ORI_MOD_REM"_s, u"Población"_s},
           {u"V_CP_ORI_MOD_REM"_s, u"C.P."_s},
           {u"V_TLF_ORI_MOD_REM"_s, u"Teléfono"_s}}}},
        {},
        rsTeclasCerrarNavega.text(),
        [] { return fcdmMantenimientos ? &fcdmMantenimientos->tbRecogidas : nullptr; },
    };
}

} // namespace

TfRecogidasModifDest::TfRecogidasModifDest(QWidget* parent) : TfModifDestBase(tfRecogidasModifDestEntidad(), parent)
{
    setObjectName(u"fRecogidasModifDest"_s);
    dsRecogidas = FuenteDatos();
    gbValoresAnteriores = Grupos()[0];
    gbValoresModRem = Grupos()[1];
}
