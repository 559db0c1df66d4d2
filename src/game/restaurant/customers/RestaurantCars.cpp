#include <algorithm>

#include "game/restaurant/customers/CarCustomer.h"
#include "game/restaurant/paths/InGamePath.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"

void InGameRestaurant::ReturnToPool(CarCustomer& car) {
    // As a guest's: the next car made of this tree is a new one to whoever still holds this one.
    car.Object().BeginNewLife();
    carPool.Return(car);
}

void InGameRestaurant::CreateCar(int order, Callback<int> loadComp) {
    carPool.Get({this, [this, order, loadComp](CarCustomer& car) {
                     InGameRestaurantStage* stage = CurInGameStage.Get();
                     if (!stage) return carPool.Return(car);
                     Admit(car, {this, [this, returned = Ref<CarCustomer>(car)] {
                                     if (returned) ReturnToPool(*returned);
                                 }});
                     car.Init(*stage, order, -1);
                     car.Object().SetPosition(ICustomer::kParkingSpot);
                     loadComp(order);
                 }});
}

void InGameRestaurant::CreateCars(int count) {
    for (int order = 0; order < count; ++order) {
        CreateCar(order, {this, [this, count](int made) {
                              if (made + 1 == count) MoveCar();
                          }});
    }
}

void InGameRestaurant::MoveCar() {
    std::vector<CarCustomer*> entering;
    std::vector<CarCustomer*> ordered;
    int atOrder = 0;
    int atPickup = 0;
    for (const Ref<ICustomer>& customer : activecustomer) {
        auto* car = dynamic_cast<CarCustomer*>(customer.Get());
        if (!car) continue;
        switch (car->CurState()) {
            case ICustomer::State::Enter: entering.push_back(car); break;
            case ICustomer::State::WaitOrder:
            case ICustomer::State::ProcessOrder: ++atOrder; break;
            case ICustomer::State::Wait:
                if (car->bGetOrder()) ordered.push_back(car);
                break;
            case ICustomer::State::WaitFood: ++atPickup; break;
            default: break;
        }
    }
    for (int i = 0; i < static_cast<int>(ordered.size()); ++i) {
        CarCustomer& car = *ordered[i];
        const float length = car.Path() ? car.Path()->TotalDuration() : 0;
        car.SetMove(std::max(0.0f, length - static_cast<float>(i + atPickup) * CarCustomer::kOrderQueueGap));
    }
    // A car that has ordered but has no room yet on to the pickup window stays at the order window: the cars coming in
    // stop behind it, as behind one still ordering, rather than drive up onto it.
    atOrder += static_cast<int>(std::ranges::count_if(ordered, &CarCustomer::HeldAtOrderWindow));
    for (int i = 0; i < static_cast<int>(entering.size()); ++i) {
        CarCustomer& car = *entering[i];
        const float length = car.Path() ? car.Path()->TotalDuration() : 0;
        const float offset = static_cast<float>(i + atOrder) * CarCustomer::kEnterQueueGap;
        float target = length - offset;
        // A car with no room in the lane yet waits out of sight until there is.
        if (target < 0) {
            car.SetDelay(offset);
            target = 0;
        }
        car.SetMove(target);
    }
}
