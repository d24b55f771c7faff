#include "settlements/couriers/prints/ImpresionFactRep.h"

namespace liquidaciones {

void ImprimeFactRep(QWidget* padre, const ContextoImpresionFactRep& contexto)
{
    Q_UNUSED(padre);
    Q_UNUSED(contexto);
}

} // namespace liquidaciones
