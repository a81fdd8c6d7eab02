target_sources(game PRIVATE
  vehicles/register_vehicles.cpp
  vehicles/base_car.cpp
  vehicles/load_area.cpp
  vehicles/road_vehicle.cpp
  vehicles/truck.cpp
  vehicles/van.cpp
  vehicles/big_truck.cpp
  vehicles/long_truck.cpp
  level/base_item.cpp
)
