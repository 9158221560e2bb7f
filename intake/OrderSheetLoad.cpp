#include "intake/OrderSheetLoad.h"

OrderSheetLoad::OrderSheetLoad(RemoteConnection& db, IntakeGrid& grid, OpenMarketSheet& mirror)
    : m_db(db), m_grid(grid), m_mirror(mirror) {}

OrderSheetLoad::~OrderSheetLoad() = default;

// The interface is in place; the load itself follows.
bool OrderSheetLoad::wf_Batch(const OrderSheetLoadInput& input,
                              const OrderSheetLoadProgress& progress) {
    (void)input;
    (void)progress;
    m_result = OrderSheetLoadResult{};
    return false;
}
