#pragma once

// The order-creation screen's "배송구분": the row checks refuse Hangul names and addresses only
// for shipments going abroad, and creation stamps the batch with it. One type for both, so the
// screen hands the same value to each.
enum class DeliveryKind {
    Outbound, // 해외출고
    Inbound,  // 해외입고
};
